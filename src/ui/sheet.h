// The sheet: the page that Export to HTML would write, shown beside the window as the
// design changes (View > Sheet), printed (File > Print...) and written as a PDF (File >
// Export to PDF...). The renderer loads only when one of them is first used.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "ui/sheet_page.h"

class QAction;
class QDockWidget;
class QLabel;

namespace velk {
class MainWindow;
}

namespace velk::ui {

class HoldingDialogs;
class QtMainWindow;
class SheetRenderer;

class Sheet : public QObject {
  Q_OBJECT

 public:
  Sheet(MainWindow& logic, HoldingDialogs& dialogs);
  ~Sheet() override;

  // The window whose changes the panel follows and beside which it docks.
  void Attach(QtMainWindow& window);

  void ToggleView();
  void Print();
  // Refuses the design's own file, if it has one, as the PDF.
  void ExportPdf(const std::filesystem::path& design_file = {});
  // The PDF written to file without a dialog; done tells whether it was, after the
  // user was told why not.
  void WritePdf(const QString& file, std::function<void(bool)> done);

  // The panel, once it has been shown.
  QDockWidget* Panel() const { return panel_; }

  // How long a print or a PDF may take to be laid out before it is given up with a
  // message; tests shorten it.
  void SetPaperTimeLimit(std::chrono::milliseconds limit) { paper_time_limit_ = limit; }

 private:
  SheetRenderer* Renderer();
  // The complete page, or nothing after the user was told what stopped it.
  std::optional<QString> PageForPaper();
  void WritePdfPage(const QString& html, const QString& file, std::function<void(bool)> done);
  void ChangeSeen();
  void Refresh();

  MainWindow& logic_;
  HoldingDialogs& dialogs_;
  QtMainWindow* window_ = nullptr;
  std::unique_ptr<SheetRenderer> renderer_;
  QString renderer_failure_;
  QAction* view_action_ = nullptr;  // View > Sheet, checked while the panel shows
  QDockWidget* panel_ = nullptr;    // owned by the window
  QLabel* notice_ = nullptr;
  QTimer refresh_timer_;
  std::optional<QString> shown_;
  std::chrono::milliseconds paper_time_limit_ = kPaperTimeLimit;
};

}  // namespace velk::ui

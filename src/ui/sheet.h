// The sheet: the page that Export to HTML would write, shown beside the window as the
// design changes (View > Sheet), printed (File > Print...) and written as a PDF (File >
// Export to PDF...). The renderer loads only when one of them is first used.
// The page never lies on top of the design: it docks beside the design and the window
// grows by the panel's width when its screen has the room; else it docks in what the
// design can spare, and the user drags the width the two share; where the design can
// spare too little for a readable page (a maximised window on a laptop's screen), it is
// a tab beside the values, so that no control of the design ever scrolls out of view.
// When the user chose so (View > Sheet in Own Window, kept in the settings) it is a window
// of its own beside the main window where the screen has the room, placed as above where
// it has not. The page zooms to the width it is given.
#pragma once

#include <QObject>
#include <QRect>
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
class QTabWidget;

namespace velk {
class DesignEditor;
class UserDialogs;
}  // namespace velk

namespace velk::ui {

class QtMainWindow;
class SheetRenderer;

class Sheet : public QObject {
  Q_OBJECT

 public:
  // The panel's width beside the design, and the least it takes from a design that
  // cannot spare that much.
  static constexpr int kPanelWidth = 560;
  static constexpr int kSmallestPanelWidth = 320;

  Sheet(DesignEditor& logic, UserDialogs& dialogs);
  ~Sheet() override;

  // The window whose changes the panel follows and beside which it docks.
  void Attach(QtMainWindow& window);

  void ToggleView();
  void Print();
  // Refuses the design's own file, if it has one, as the PDF; written hears the file once
  // the PDF is in it.
  void ExportPdf(const std::filesystem::path& design_file = {},
                 std::function<void(const QString& file)> written = nullptr);
  // File > Export Sheet as Image...: each page of the sheet, as the PDF lays it out, as a
  // PNG image named after the file chosen (NAME.png, NAME-2.png...); none of them may be
  // the design's own file, and the user is asked before the later pages replace files
  // that are there. written hears the files once they are in place.
  void ExportImage(const std::filesystem::path& design_file = {},
                   std::function<void(const QStringList& files)> written = nullptr);
  // File > Export Designs to PDF...: design files chosen together, each read as Open reads
  // it but into a scratch copy, so that the design shown and its history stay as they
  // are, and written as one PDF in the order chosen, each sheet starting on a new page.
  // A design that cannot be read, is read only in part or whose sheet fails stops it all
  // with a message naming it, and nothing is written. The PDF may be none of the designs
  // nor the design shown's own file.
  void ExportDesignsPdf(const std::filesystem::path& design_file = {},
                        std::function<void(const QString& file)> written = nullptr);
  // The PDF written to file without a dialog; done tells whether it was, after the
  // user was told why not.
  void WritePdf(const QString& file, std::function<void(bool)> done);

  // The page with its notice, once it has been shown, wherever it stands.
  QWidget* Page() const { return page_; }
  // Whether View > Sheet shows the page: in a panel, or as a tab beside the values (also
  // while the user has the values' tab in front).
  bool Shown() const;
  // The panel, once the page has stood in it; hidden while the page is a tab.
  QDockWidget* Panel() const { return panel_; }

  // How long a print or a PDF may take to be laid out before it is given up with a
  // message; tests shorten it.
  void SetPaperTimeLimit(std::chrono::milliseconds limit) { paper_time_limit_ = limit; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void MakePage();
  void Place();
  // Puts the page into the panel, made when first needed, and shows it.
  void Dock();
  void ShowAsTab();
  void Hide();
  void TakeOutOfTabs();
  // The tabs that the value panel stands in, if the window has them.
  QTabWidget* ValueTabs() const;
  // View > Sheet is checked while the page is shown.
  void MarkViewAction();
  // Makes the window wider by the docked panel's width when its screen has the room.
  bool GrowWindow();
  // Where a window of the panel's width fits on the screen beside the main window, to
  // its right or else to its left.
  std::optional<QRect> RoomBeside() const;
  // The docked panel's width when the window cannot grow: what the design needs not.
  int SpareWidth() const;
  void KeepDesignWidth();
  void SetOwnWindow(bool own);
  SheetRenderer* Renderer();
  // The complete page, or nothing after the user was told what stopped it.
  std::optional<QString> PageForPaper();
  void WritePdfPage(const QString& html, const QString& file, std::function<void(bool)> done);
  // The PDF file chosen in the save dialog, refused when it is any of designs; nothing
  // after the user cancelled or was told why not. The sheet of the design shown offers
  // the design's name.
  std::optional<QString> ChoosePdfFile(const std::vector<std::filesystem::path>& designs, bool of_design_shown);
  void ChangeSeen();
  void Refresh();

  DesignEditor& logic_;
  UserDialogs& dialogs_;
  QtMainWindow* window_ = nullptr;
  std::unique_ptr<SheetRenderer> renderer_;
  QString renderer_failure_;
  QAction* view_action_ = nullptr;  // View > Sheet, checked while the panel shows
  QAction* own_window_action_ = nullptr;
  // What the design side had when the panel docked beside it, and how much the window
  // grew for the panel.
  int design_width_ = 0;
  int grown_by_ = 0;
  QWidget* page_ = nullptr;         // owned by the window, the panel or the value tabs
  QDockWidget* panel_ = nullptr;    // owned by the window
  bool as_tab_ = false;             // the page stands as a tab beside the values
  QLabel* notice_ = nullptr;
  QTimer refresh_timer_;
  std::optional<QString> shown_;
  std::chrono::milliseconds paper_time_limit_ = kPaperTimeLimit;
};

// The live page's zoom that fits a page of page_width into a view of view_width: never
// larger than the page itself, never so small that it cannot be read.
double SheetZoom(int view_width, int page_width);

}  // namespace velk::ui

// The page drawn as a browser draws it: the live sheet view, the PDF and the print.
// The renderer lives in a module of its own on Qt WebEngine, which is large and slow
// to load, so the program loads it only when the sheet, a print or a PDF is first asked
// for, and start-up stays as fast as without it.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPageLayout>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace velk::ui {

class SheetRenderer {
 public:
  virtual ~SheetRenderer() = default;

  // The live view, owned by the renderer until a parent takes it.
  virtual QWidget* View() = 0;
  // Puts the page into the view in place, without a blank moment and keeping where the
  // reader had scrolled to.
  virtual void Show(const QString& html) = 0;
  // Draws the live view at this scale (1 for the page's own size), so that a page fits a
  // narrow panel.
  virtual void SetZoom(double factor) = 0;
  // Lays the page out for paper on its own; done gets the PDF, or an empty one and why
  // not. A page that takes longer than time_limit is given up: its renderer is replaced
  // by a fresh one, so that a hung page never holds up a later print or PDF.
  virtual void RenderPdf(const QString& html, const QPageLayout& layout, std::chrono::milliseconds time_limit,
                         std::function<void(const QByteArray& pdf, const QString& failure)> done) = 0;
  // Draws each page of a PDF that RenderPdf made as an image of dpi dots per inch; none
  // when the PDF cannot be read.
  virtual std::vector<QImage> PdfPageImages(const QByteArray& pdf, int dpi) = 0;
  // Shows the system's print dialog over owner, set up with the layout; when the user
  // accepts it, prints the page (within time_limit, as above) and done gets nothing when
  // that worked, else why not. False when the user cancelled the dialog: done is not
  // called then.
  virtual bool Print(const QString& html, const QPageLayout& layout, QWidget* owner,
                     std::chrono::milliseconds time_limit,
                     std::function<void(const QString& failure)> done) = 0;
};

// The entry point that the module exports.
using CreateSheetRenderer = SheetRenderer* (*)();
inline constexpr const char* kCreateSheetRendererSymbol = "velk_create_sheet_renderer";

// Loads the module from beside the executable; null with the reason in failure.
std::unique_ptr<SheetRenderer> LoadSheetRenderer(QString& failure);

}  // namespace velk::ui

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
  // How many pages a PDF that RenderPdf made has; 0 when it cannot be read.
  virtual int PdfPageCount(const QByteArray& pdf) = 0;
  // Draws the pages of a PDF that RenderPdf made one after the other as images of dpi
  // dots per inch, handing each to page (counted from 0) before the next is drawn, so
  // that one page at a time is in memory; page stops the drawing by returning false.
  // False when the PDF cannot be read or a page cannot be drawn.
  virtual bool DrawPdfPages(const QByteArray& pdf, int dpi,
                            const std::function<bool(int page, const QImage& image)>& page) = 0;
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

// The page that Export to HTML would write for the current design, made for the sheet,
// the printer and the PDF, and the paper it goes on.
#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace velk {
class DesignEditor;
}

namespace velk::ui {

class SheetRenderer;

struct SheetPage {
  // The page's bytes as the window shows file text: UTF-8 when valid, else Windows-1252.
  std::optional<QString> html;
  // What the export would have told the user on the way: a field's failing statement,
  // a missing template. A page with any of them is neither printed nor written.
  std::vector<std::string> messages;

  bool Complete() const { return html && messages.empty(); }
};

// Fills in the template for the design without changing it, and without showing the
// user anything: what the export would have said is in the page's messages.
SheetPage MakeSheetPage(const DesignEditor& logic);

// A4, or Letter where the user's locale measures in inches, with margins that leave the
// sheet room on any printer.
QPageLayout SheetPageLayout();

// How long the page may take to be laid out for paper, in the window and in a batch
// run alike: a renderer that never answers must hold up neither.
inline constexpr std::chrono::milliseconds kPaperTimeLimit{120000};

// A design file's page, made for a batch of sheets: the file opened as Open opens it, but
// into a scratch copy of logic (its catalogue, its records), every question answered
// Cancel, so that the design that logic shows and its history never change.
struct DesignFileSheet {
  std::optional<QString> html;  // only when the page is complete
  // Why there is no page, naming the file; and what the load or the template said of it.
  std::string failure;
  std::string detail;
};
// A file read only in part (an entry the catalogue lacks, left out) gives no page either:
// the sheet would pass for the whole design. Every message and question goes to echo,
// escaped, one a line, when given.
DesignFileSheet MakeDesignFileSheet(const DesignEditor& logic, const std::filesystem::path& file,
                                    std::ostream* echo = nullptr);

// The sheet's images are drawn at this many dots per inch: sharp enough to read when
// posted, small enough to post.
inline constexpr int kSheetImageDpi = 150;

// The files of a sheet's images, one a page, named after the file chosen: NAME.png,
// NAME-2.png, NAME-3.png...
QStringList SheetImageFiles(const QString& file, qsizetype pages);

// The most pages that are written as images: each is a file of its own and takes a
// moment to draw, and a sheet of more is better read as the PDF.
inline constexpr int kMostSheetImagePages = 500;

// Lays the page out on the sheet's paper as the PDF does and writes each page as a PNG
// image of kSheetImageDpi, one page at a time, putting the files in place only when all
// are complete. done gets the files written, or nothing and why not (a sheet of more than
// kMostSheetImagePages is not written); a file at any of their names is then left as it
// was. refused hears the files before anything is written, and stops the export silently
// by returning true, after it told the user why or asked him.
void WriteSheetImages(SheetRenderer& renderer, const QString& html, const QString& file,
                      std::chrono::milliseconds time_limit,
                      std::function<bool(const QStringList& files)> refused,
                      std::function<void(std::optional<QStringList> files, std::string failure)> done);

// Why a sheet of that many pages is not written as images.
std::string TooManyImagePages(int pages);

// "No PDF was written: the sheet of DESIGN could not be laid out.", after the renderer's
// failure on a design's page.
std::string SheetNotLaidOut(const std::filesystem::path& design);

// Lays the pages out on the sheet's paper one after the other, each starting on a new
// page, and writes them as one PDF beside its final name, putting it in place only when
// complete. done gets nothing when the file is in place, else the reason and the page
// (counted from 0) that stopped it, if one did; an earlier file at that name is then
// left as it was.
void WritePdfFile(SheetRenderer& renderer, const QStringList& pages, const QString& file,
                  std::chrono::milliseconds time_limit,
                  std::function<void(std::optional<std::string> failure, std::optional<qsizetype> page)> done);

}  // namespace velk::ui

// The page that Export to HTML would write for the current design, made for the sheet,
// the printer and the PDF, and the paper it goes on.
#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velk {
class MainWindow;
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
SheetPage MakeSheetPage(const MainWindow& logic);

// A4, or Letter where the user's locale measures in inches, with margins that leave the
// sheet room on any printer.
QPageLayout SheetPageLayout();

// How long the page may take to be laid out for paper, in the window and in a batch
// run alike: a renderer that never answers must hold up neither.
inline constexpr std::chrono::milliseconds kPaperTimeLimit{120000};

// Lays the page out on the sheet's paper and writes the PDF beside its final name,
// putting it in place only when complete. done gets nothing when the file is in place,
// else the reason, with an earlier file at that name left as it was.
void WritePdfFile(SheetRenderer& renderer, const QString& html, const QString& file,
                  std::chrono::milliseconds time_limit,
                  std::function<void(std::optional<std::string> failure)> done);

}  // namespace velk::ui

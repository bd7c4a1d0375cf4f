// The File menu's Export to HTML command.
#include "files/file_dialog.h"
#include "files/html_export.h"
#include "workspace/main_window.h"

namespace velk {
namespace {

constexpr const char* kPageExtension = ".htm";
constexpr int kPageFilter = 2;  // "HTML Template"

}  // namespace

void ExportHtml(MainWindow& window) {
  // A missing template is told before the user is asked where the page goes.
  const auto template_text = ReadTemplate(window);
  if (!template_text) return;
  const auto page =
      ShowFileDialog(window, PrepareFileDialog(window, true, kPageExtension, kPageFilter, kSaveFileFlags));
  if (!page) return;  // cancelled: the user chose to write nothing
  WritePage(window, *template_text, *page);
}

void MainWindow::ExportToHtml() {
  CommitPendingLevel();  // the page holds what the window shows
  ExportHtml(*this);
}

}  // namespace velk

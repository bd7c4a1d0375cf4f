// The File menu's Export to HTML command.
#include "files/file_dialog.h"
#include "files/html_export.h"
#include "files/output_file.h"
#include "workspace/design_editor.h"

namespace velk {
namespace {

constexpr const char* kPageExtension = ".htm";
constexpr int kPageFilter = 2;  // "HTML Template"

}  // namespace

std::optional<std::filesystem::path> ExportHtml(DesignEditor& window,
                                                const std::filesystem::path& design_file) {
  window.CommitPendingLevel();  // the page holds what the window shows
  // A missing template is told before the user is asked where the page goes.
  const auto template_text = ReadTemplate(window);
  if (!template_text) return std::nullopt;
  const auto page =
      ShowFileDialog(window, PrepareFileDialog(window, true, kPageExtension, kPageFilter, kSaveFileFlags));
  if (!page) return std::nullopt;  // cancelled: the user chose to write nothing
  if (const auto refusal = OutputOverDesign(design_file, *page)) {
    window.Dialogs().Message(*refusal);
    return std::nullopt;
  }
  if (!WritePage(window, *template_text, *page)) return std::nullopt;
  return page;
}

}  // namespace velk

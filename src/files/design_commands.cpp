// The File menu's Open and Save As commands.
#include "files/design_file.h"
#include "files/file_dialog.h"
#include "workspace/design_editor.h"

namespace velk {
namespace {

constexpr const char* kDesignExtension = ".vlk";
constexpr int kDesignFilter = 1;

}  // namespace

std::optional<std::filesystem::path> ChooseDesignToOpen(DesignEditor& window) {
  return ShowFileDialog(window, PrepareFileDialog(window, false, kDesignExtension, kDesignFilter, kOpenFileFlags));
}

std::optional<std::filesystem::path> ChooseDesignToSave(DesignEditor& window) {
  return ShowFileDialog(window, PrepareFileDialog(window, true, kDesignExtension, kDesignFilter, kSaveFileFlags));
}

DesignFileResult OpenDesignFile(DesignEditor& window, const std::filesystem::path& file) {
  DesignFileResult result = LoadDesign(window, file);
  RefreshBookFilters(window);
  return result;
}

void RefreshBookFilters(DesignEditor& window) {
  window.FillBookFiltersShowing(window.Controls().ChassisList.SelectedText());
}

void DesignEditor::OpenDesign() {
  const auto file = ChooseDesignToOpen(*this);
  if (file) {
    OpenDesignFile(*this, *file);
  } else {
    RefreshBookFilters(*this);
  }
}

// A save that stops tells the user: the design they believe saved is not in the file.
void DesignEditor::SaveDesignAs() {
  CommitPendingLevel();  // the file holds what the window shows
  const auto file = ChooseDesignToSave(*this);
  if (!file) return;
  const DesignFileResult result = SaveDesign(*this, *file);
  if (!result.done) dialogs_.Message(result.reason);
}

}  // namespace velk

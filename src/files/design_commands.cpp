// The File menu's Open and Save As commands.
#include "files/design_file.h"
#include "files/file_dialog.h"
#include "workspace/main_window.h"

namespace velk {
namespace {

constexpr const char* kDesignExtension = ".vlk";
constexpr int kDesignFilter = 1;

}  // namespace

std::optional<std::filesystem::path> ChooseDesignToOpen(MainWindow& window) {
  return ShowFileDialog(window, PrepareFileDialog(window, false, kDesignExtension, kDesignFilter, kOpenFileFlags));
}

std::optional<std::filesystem::path> ChooseDesignToSave(MainWindow& window) {
  return ShowFileDialog(window, PrepareFileDialog(window, true, kDesignExtension, kDesignFilter, kSaveFileFlags));
}

DesignFileResult OpenDesignFile(MainWindow& window, const std::filesystem::path& file) {
  DesignFileResult result = LoadDesign(window, file);
  RefreshBookFilters(window);
  return result;
}

void RefreshBookFilters(MainWindow& window) {
  window.FillBookFiltersShowing(window.Field("ChassisList").SelectedText());
}

void MainWindow::OpenDesign() {
  const auto file = ChooseDesignToOpen(*this);
  if (file) {
    OpenDesignFile(*this, *file);
  } else {
    RefreshBookFilters(*this);
  }
}

// A save that stops tells the user: the design they believe saved is not in the file.
void MainWindow::SaveDesignAs() {
  CommitPendingLevel();  // the file holds what the window shows
  const auto file = ChooseDesignToSave(*this);
  if (!file) return;
  const DesignFileResult result = SaveDesign(*this, *file);
  if (!result.done) dialogs_.Message(result.reason);
}

}  // namespace velk

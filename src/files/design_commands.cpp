// What the File menu's Open and Save As commands ask and do with the chosen file.
#include "files/design_file.h"
#include "files/file_dialog.h"
#include "workspace/design_editor.h"

namespace velk {
namespace {

constexpr const char* kDesignExtension = ".vlk";
constexpr int kDesignFilter = 1;

}  // namespace

std::optional<std::filesystem::path> ChooseDesignToOpen(DesignEditor& window) {
  // The false asks for the dialog's opening form; ChooseDesignToSave passes true with the flags
  // for saving.
  return ShowFileDialog(window, PrepareFileDialog(window, false, kDesignExtension, kDesignFilter, kOpenFileFlags));
}

std::optional<std::filesystem::path> ChooseDesignToSave(DesignEditor& window) {
  FileDialogSettings settings =
      PrepareFileDialog(window, true, kDesignExtension, kDesignFilter, kSaveFileFlags);
  // The name has to be put into the settings before the dialog is shown from them.
  OfferDesignName(window, settings);
  return ShowFileDialog(window, settings);
}

DesignFileResult OpenDesignFile(DesignEditor& window, const std::filesystem::path& file) {
  DesignFileResult result = LoadDesign(window, file);
  // Runs before the result is looked at, so a stopped load refreshes the filters too.
  RefreshBookFilters(window);
  return result;
}

void RefreshBookFilters(DesignEditor& window) {
  // The selected chassis is read first and handed over, so that the refill knows which one to keep
  // showing.
  window.FillBookFiltersShowing(window.Controls().ChassisList.SelectedText());
}

}  // namespace velk

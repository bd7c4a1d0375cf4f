// The File menu's Open and Save As commands.
#include "files/design_file.h"
#include "files/file_dialog.h"
#include "workspace/main_window.h"

namespace velk {
namespace {

constexpr const char* kDesignExtension = ".vlk";
constexpr int kDesignFilter = 1;

// Refilling the book filters rebuilds the chassis list, and the rebuild passes through
// the list's first chassis, whose engines need not include the design's: the engine
// would fall to another one. It is chosen again when its chassis is still chosen.
void RefillBookFilters(MainWindow& window) {
  const std::string chassis = window.Field("ChassisList").SelectedText();
  const std::string engine = window.Field("EngineList").SelectedText();
  window.FillBookFilters();
  Control& engines = window.Field("EngineList");
  if (window.Field("ChassisList").SelectedText() == chassis && engines.SelectedText() != engine) {
    window.Window().SelectText(engines, engine);
  }
}

}  // namespace

DesignFileResult OpenDesignFile(MainWindow& window, const std::filesystem::path& file) {
  DesignFileResult result = LoadDesign(window, file);
  // A load on demand may have put books in use, and the filters offer them.
  RefillBookFilters(window);
  return result;
}

void MainWindow::OpenDesign() {
  const auto file =
      ShowFileDialog(*this, PrepareFileDialog(*this, false, kDesignExtension, kDesignFilter, kOpenFileFlags));
  if (file) {
    OpenDesignFile(*this, *file);
  } else {
    RefillBookFilters(*this);  // the command refreshes the filters whether or not a file was read
  }
}

// A save that stops tells the user: the design they believe saved is not in the file.
void MainWindow::SaveDesignAs() {
  const auto file =
      ShowFileDialog(*this, PrepareFileDialog(*this, true, kDesignExtension, kDesignFilter, kSaveFileFlags));
  if (!file) return;
  const DesignFileResult result = SaveDesign(*this, *file);
  if (!result.done) dialogs_.Message(result.reason);
}

}  // namespace velk

#include "files/design_state.h"

#include "files/design_apply.h"
#include "workspace/main_window.h"

namespace velk {

DesignState CaptureDesign(const MainWindow& window) {
  return {Capture(window), window.Field("Mods").SelectedText()};
}

void RestoreDesign(MainWindow& window, const DesignState& state) {
  const WindowModel::Batch batch(window.Window());
  Apply(window, state.design, ApplyHow::Restoring(state.selected));
}

}  // namespace velk

#include "files/design_state.h"

#include "files/design_apply.h"
#include "workspace/design_editor.h"

namespace velk {

DesignState CaptureDesign(const DesignEditor& window) {
  return {Capture(window), window.Controls().Mods.SelectedText()};
}

void RestoreDesign(DesignEditor& window, const DesignState& state) {
  const WindowModel::Batch batch(window.Window());
  Apply(window, state.design, ApplyHow::Restoring(state.selected));
}

std::vector<std::string> ReloadKeepingDesign(DesignEditor& window) {
  const DesignState state = CaptureDesign(window);
  const WindowModel::Batch batch(window.Window());
  window.ReloadCatalogue();
  return Apply(window, state.design, ApplyHow::Reloading(state.selected)).left_out;
}

}  // namespace velk

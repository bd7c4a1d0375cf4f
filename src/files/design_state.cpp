#include "files/design_state.h"

#include "files/design_apply.h"
#include "workspace/design_editor.h"

namespace velk {

DesignState CaptureDesign(const DesignEditor& window) {
  return {
      Capture(window), {window.SeatingOverride, window.EntryOverride}, window.Controls().Mods.SelectedText()};
}

std::vector<std::string> RestoreDesign(DesignEditor& window, const DesignState& state) {
  const WindowModel::Batch batch(window.Window());
  return Apply(window, state.design, ApplyHow::Restoring(state)).left_out;
}

std::vector<std::string> ReloadKeepingDesign(DesignEditor& window, const DesignState& state) {
  const WindowModel::Batch batch(window.Window());
  window.ReloadCatalogue();
  return Apply(window, state.design, ApplyHow::Restoring(state)).left_out;
}

}  // namespace velk

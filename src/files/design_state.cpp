/*
 * Copies the design and its selected modification out of the window and applies them again, either
 * directly or around a catalogue reload.
 */
#include "files/design_state.h"

#include <functional>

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

namespace {

std::vector<std::string> KeepingDesign(DesignEditor& window, const std::function<void()>& reload) {
  // Must be captured before reload() runs, because Apply below works from this copy.
  const DesignState state = CaptureDesign(window);
  // Lives until the return, so the reload and the Apply fall into the same batch.
  const WindowModel::Batch batch(window.Window());
  reload();
  return Apply(window, state.design, ApplyHow::Reloading(state.selected)).left_out;
}

}  // namespace

std::vector<std::string> ReloadKeepingDesign(DesignEditor& window) {
  return KeepingDesign(window, [&window] { window.ReloadCatalogue(); });
}

std::vector<std::string> ReloadKeepingDesign(DesignEditor& window, Catalogue read) {
  // The callback runs once, before this call returns, so the reference to read stays valid and
  // moving from it is final.
  return KeepingDesign(window, [&window, &read] { window.ReloadCatalogue(std::move(read)); });
}

}  // namespace velk

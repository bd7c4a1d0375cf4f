/*
 * Saves a design together with the user's own texts and the selected modification, and puts it
 * back through Apply inside one WindowModel::Batch. Both reload functions pass their way of
 * reading the catalogue to KeepingDesign, which holds the shared order of steps.
 */
#include "workspace/design_state.h"

#include <functional>

#include "workspace/design_apply.h"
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

namespace {

// The reload runs before Apply, so that the entries of the design are looked up in the new
// catalogue; the batch is opened first and spans both steps.
std::vector<std::string> KeepingDesign(DesignEditor& window, const DesignState& state,
                                       const std::function<void()>& reload) {
  const WindowModel::Batch batch(window.Window());
  reload();
  return Apply(window, state.design, ApplyHow::Restoring(state)).left_out;
}

}  // namespace

std::vector<std::string> ReloadKeepingDesign(DesignEditor& window, const DesignState& state) {
  return KeepingDesign(window, state, [&window] { window.ReloadCatalogue(); });
}

std::vector<std::string> ReloadKeepingDesign(DesignEditor& window, const DesignState& state, Catalogue read) {
  // Capturing read by reference is enough here: KeepingDesign runs the lambda once, before this
  // function returns.
  return KeepingDesign(window, state, [&window, &read] { window.ReloadCatalogue(std::move(read)); });
}

}  // namespace velk

#include "workspace/design_editor.h"

#include "workspace/multipliers.h"

namespace velk {

DesignEditor::DesignEditor(UserDialogs& dialogs, std::filesystem::path program_folder)
    : dialogs_(dialogs),
      program_folder_(std::move(program_folder)),
      script_context_{window_, CurrentChassis, CurrentEngine, ChosenMods, script_state, dialogs} {
  BuildControls();
  ConnectHandlers();
}

void DesignEditor::ConnectHandlers() {
  auto on = [this](std::string_view name, void (DesignEditor::*handler)()) {
    window_.Get(name).on_change = [this, handler] { (this->*handler)(); };
  };
  // Browsing and filters.
  on("ChassisFilter", &DesignEditor::ChassisFilter_change);
  on("ChassisBookFilter", &DesignEditor::ChassisBookFilterChange);
  on("ChassisList", &DesignEditor::ChassisList_Click);
  on("EngineList", &DesignEditor::EngineChosen);
  on("ModFilter", &DesignEditor::RebuildModList);
  on("ModBookFilter", &DesignEditor::ModBookFilterChange);
  on("ModList", &DesignEditor::ModificationShown);

  // Vehicle kind and strictness change the whole vehicle; the multipliers only its cost.
  on("Drone", &DesignEditor::Recalc);
  on("Snap", &DesignEditor::Recalc);
  on(kMultiplierControls[0].check_box, &DesignEditor::Recalc_Cost);
  ConnectCostHandlers();
  ConnectModListHandlers();
  ConnectSearchHandlers();
}

void DesignEditor::ConnectSearchHandlers() {
  const auto search = [this](std::string_view name, void (DesignEditor::*narrow)()) {
    Control& field = window_.Get(name);
    field.on_change = [this, narrow] { (this->*narrow)(); };
    // Escape empties the search, and with it every row the filters passed comes back.
    field.on_key_press = [this, &field](int key) {
      if (key != static_cast<int>(KeyCode::Escape) || field.text.empty()) return false;
      window_.SetText(field, "");
      return true;
    };
  };
  search("ChassisSearch", &DesignEditor::ChassisSearchChange);
  search("ModSearch", &DesignEditor::ModSearchChange);
}

}  // namespace velk

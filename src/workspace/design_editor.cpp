/*
 * Builds the editor and wires its controls to its methods, so that a change to a control runs the
 * matching browsing, recalculation or cost step. The constructor connects everything once; the
 * cost, modification list and search controls have connecting methods of their own.
 */
#include "workspace/design_editor.h"

namespace velk {

DesignEditor::DesignEditor(UserDialogs& dialogs, std::filesystem::path program_folder)
    : dialogs_(dialogs),
      program_folder_(std::move(program_folder)),
      script_context_{window_, CurrentChassis, CurrentEngine, ChosenMods, edits_, script_state, dialogs} {
  ConnectHandlers();
}

void DesignEditor::On(Control& control, void (DesignEditor::*handler)()) {
  // The closure keeps this editor's address, so the editor must stay in place while its controls
  // can fire. Assigning replaces the handler set before: a second On for the same control would
  // silence the first.
  control.on_change = [this, handler] { (this->*handler)(); };
}

void DesignEditor::ConnectHandlers() {
  // Browsing and filters.
  On(controls_.ChassisFilter, &DesignEditor::ChassisFilter_change);
  On(controls_.ChassisBookFilter, &DesignEditor::ChassisBookFilterChange);
  On(controls_.ChassisList, &DesignEditor::ChassisList_Click);
  On(controls_.EngineList, &DesignEditor::EngineChosen);
  On(controls_.ModFilter, &DesignEditor::RebuildModList);
  On(controls_.ModBookFilter, &DesignEditor::ModBookFilterChange);
  On(controls_.ModList, &DesignEditor::ModificationShown);

  // Vehicle kind and strictness change the whole vehicle; the multipliers only its cost.
  On(controls_.Drone, &DesignEditor::Recalc);
  On(controls_.Snap, &DesignEditor::Recalc);
  On(controls_.multipliers[0].check_box, &DesignEditor::Recalc_Cost);
  ConnectCostHandlers();
  ConnectModListHandlers();
  ConnectSearchHandlers();
}

void DesignEditor::ConnectSearchHandlers() {
  // Both search fields get the same pair of handlers and differ only in the method that narrows
  // their list.
  const auto search = [this](Control& field, void (DesignEditor::*narrow)()) {
    On(field, narrow);
    // Escape empties the search, and with it every row the filters passed comes back.
    field.on_key_press = [this, &field](int key) {
      // False for other keys and for a field already empty; true only when Escape cleared some
      // text.
      if (key != static_cast<int>(KeyCode::Escape) || field.text.empty()) return false;
      window_.SetText(field, "");
      return true;
    };
  };
  search(controls_.ChassisSearch, &DesignEditor::ChassisSearchChange);
  search(controls_.ModSearch, &DesignEditor::ModSearchChange);
}

}  // namespace velk

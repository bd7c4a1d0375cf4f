/*
 * Builds the window's controls and ties their events to the methods that filter the lists, show a
 * choice or recalculate the design. After construction, control flows from a control's on_change
 * or on_key_press into these methods.
 */
#include "workspace/main_window.h"
#include "workspace/multipliers.h"

namespace velk {

MainWindow::MainWindow(UserDialogs& dialogs, std::filesystem::path program_folder)
    : dialogs_(dialogs),
      program_folder_(std::move(program_folder)),
      script_context_{window_, CurrentChassis, CurrentEngine, ChosenMods, script_state, dialogs} {
  // The controls must exist before the handlers are connected, since connecting looks them up by
  // name.
  BuildControls();
  ConnectHandlers();
}

void MainWindow::ConnectHandlers() {
  auto on = [this](std::string_view name, void (MainWindow::*handler)()) {
    window_.Get(name).on_change = [this, handler] { (this->*handler)(); };
  };
  // Browsing and filters.
  on("ChassisFilter", &MainWindow::ChassisFilter_change);
  on("ChassisBookFilter", &MainWindow::ChassisBookFilterChange);
  on("ChassisList", &MainWindow::ChassisList_Click);
  on("EngineList", &MainWindow::EngineChosen);
  on("ModFilter", &MainWindow::RebuildModList);
  on("ModBookFilter", &MainWindow::ModBookFilterChange);
  on("ModList", &MainWindow::ModificationShown);

  // Vehicle kind and strictness change the whole vehicle; the multipliers only its cost.
  on("Drone", &MainWindow::Recalc);
  on("Snap", &MainWindow::Recalc);
  // The first entry of the table is the ambulance, which has a check box but no bar or factor to
  // connect.
  on(kMultiplierControls[0].check_box, &MainWindow::Recalc_Cost);
  ConnectCostHandlers();
  ConnectModListHandlers();
  ConnectSearchHandlers();
}

void MainWindow::ConnectSearchHandlers() {
  const auto search = [this](std::string_view name, void (MainWindow::*narrow)()) {
    // The key handler keeps this reference after the function returns; it relies on the window
    // model holding its controls at fixed addresses.
    Control& field = window_.Get(name);
    field.on_change = [this, narrow] { (this->*narrow)(); };
    // Escape empties the search, and with it every row the filters passed comes back.
    field.on_key_press = [this, &field](int key) {
      // With an empty field Escape is reported as not handled.
      if (key != static_cast<int>(KeyCode::Escape) || field.text.empty()) return false;
      window_.SetText(field, "");
      return true;
    };
  };
  search("ChassisSearch", &MainWindow::ChassisSearchChange);
  search("ModSearch", &MainWindow::ModSearchChange);
}

}  // namespace velk

#include "workspace/main_window.h"

namespace velk {

MainWindow::MainWindow(UserDialogs& dialogs, std::filesystem::path program_folder)
    : dialogs_(dialogs),
      program_folder_(std::move(program_folder)),
      script_context_{window_, CurrentChassis, CurrentEngine, ChosenMods, script_state, dialogs} {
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
  on("M_AmbulanceC", &MainWindow::Recalc_Cost);
  ConnectCostHandlers();
  ConnectModListHandlers();
}

}  // namespace velk

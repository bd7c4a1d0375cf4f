// The menu's commands as the main window's logic carries them out.
#pragma once

#include "ui/main_menu.h"

namespace velk {
class MainWindow;
}

namespace velk::ui {

MenuCommands LogicCommands(MainWindow& logic);

}  // namespace velk::ui

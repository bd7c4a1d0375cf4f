// The menu's commands as the main window's logic carries them out.
#pragma once

#include "ui/main_menu.h"

namespace velk {
class MainWindow;
}

namespace velk::ui {

class Sheet;

// With a sheet, its print, PDF and view commands too.
MenuCommands LogicCommands(MainWindow& logic, Sheet* sheet = nullptr);

}  // namespace velk::ui

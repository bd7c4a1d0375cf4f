// The menu's commands as the main window's logic carries them out.
#pragma once

#include "ui/main_menu.h"

namespace velk {
class DesignSession;
class MainWindow;
}  // namespace velk

namespace velk::ui {

MenuCommands LogicCommands(MainWindow& logic);

// The same with the design session around the logic: the commands that drop, save or
// step through the design are the session's, and every other one runs as one action.
MenuCommands SessionCommands(DesignSession& session, MainWindow& logic);

}  // namespace velk::ui

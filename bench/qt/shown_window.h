// The desktop program's main window over a bench folder, with its design session, shown and started up as the
// user meets it, for the benchmarks that measure what the user waits for.
#pragma once

#include <QtTest>
#include <filesystem>

#include "files/design_session.h"
#include "ui/logic_commands.h"
#include "ui/qt_main_window.h"
#include "workspace/design_editor.h"

namespace velk::bench {

struct ShownWindow {
  explicit ShownWindow(const std::filesystem::path& folder)
      : logic(dialogs, folder), session(logic), window(logic.Window(), ui::SessionCommands(session, logic)) {
    window.show();
  }
  // Start-up once the window is on screen; false when it never came.
  bool Start() {
    if (!QTest::qWaitForWindowExposed(&window)) return false;
    logic.StartUp();
    return true;
  }

  ScriptedDialogs dialogs;
  DesignEditor logic;
  DesignSession session;
  ui::QtMainWindow window;
};

}  // namespace velk::bench

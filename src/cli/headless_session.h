// The main window without its window: start-up exactly as the desktop program does it,
// with messages escaped to the error stream and questions answered from --answer.
#pragma once

#include <memory>
#include <ostream>

#include "cli/command_line.h"
#include "workspace/main_window.h"

namespace velk::cli {

class HeadlessSession {
 public:
  HeadlessSession(const CommandLine& command_line, std::ostream& err);
  // False after a message when the --decimal value or an --answer word is wrong.
  bool Ready() const { return ready_; }
  MainWindow& Window() { return *window_; }
  ScriptedDialogs& Dialogs() { return dialogs_; }

 private:
  ScriptedDialogs dialogs_;
  std::unique_ptr<MainWindow> window_;
  bool ready_ = false;
};

// Each control as name, value text and flags (hidden, disabled, warning), then each
// chosen modification with its level.
void PrintWindow(MainWindow& window, std::ostream& out);

}  // namespace velk::cli

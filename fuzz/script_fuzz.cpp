// Any text as a script, run against the main window after start-up, as an effect or a
// template field would be.
#include <cstdint>
#include <memory>
#include <string_view>

#include "fuzz_folder.h"
#include "script/script_runner.h"
#include "workspace/main_window.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static velk::ScriptedDialogs dialogs;
  static std::unique_ptr<velk::MainWindow> window = [] {
    auto started = std::make_unique<velk::MainWindow>(dialogs, velk::fuzz::FuzzFolder());
    started->StartUp();
    return started;
  }();
  dialogs.messages.clear();
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  try {
    velk::RunScript(window->Scripts(), script);
  } catch (const velk::ScriptRunFailure&) {
    // Too long or nested too deeply: refused before it ran, which is what callers expect.
  }
  return 0;
}

// Any text as a template line, filled in outside a block and inside one, against the
// main window after start-up with one chosen modification.
#include <cstdint>
#include <memory>
#include <string_view>

#include "files/html_export.h"
#include "fuzz_folder.h"
#include "workspace/main_window.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static velk::ScriptedDialogs dialogs;
  static std::unique_ptr<velk::MainWindow> window = [] {
    auto started = std::make_unique<velk::MainWindow>(dialogs, velk::fuzz::FuzzFolder());
    started->StartUp();
    started->Window().SelectText(started->Field("ModList"), "Plating");
    started->AddModification();
    return started;
  }();
  dialogs.messages.clear();
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  try {
    velk::ExpandTemplateLine(*window, line, 0);
    velk::ExpandTemplateLine(*window, line, 1);
  } catch (const velk::ScriptRunFailure&) {
    // A field too long to run: the export reports it and writes no page.
  }
  return 0;
}

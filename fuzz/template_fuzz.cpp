// Any text as a template line, filled in outside a block and inside one, against the
// main window after start-up with one chosen modification.
#include <cstdint>
#include <string_view>

#include "files/html_export.h"
#include "fuzz_support.h"
#include "script/script_runner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velk::MainWindow& window = velk::fuzz::StartedWindow();
  if (window.ChosenMods.Empty()) {
    window.Window().SelectText(window.Field("ModList"), "Plating");
    window.AddModification();
  }
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  try {
    velk::ExpandTemplateLine(window, line, 0);
    velk::ExpandTemplateLine(window, line, 1);
  } catch (const velk::ScriptRunFailure&) {
    // A field too long to run: the export reports it and writes no page.
  }
  return 0;
}

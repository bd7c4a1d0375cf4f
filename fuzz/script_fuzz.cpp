// Any text as a script, run against the main window after start-up, as an effect or a
// template field would be.
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "script/script_runner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velk::DesignEditor& window = velk::fuzz::StartedWindow();
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  try {
    velk::RunScript(window.Scripts(), script);
  } catch (const velk::ScriptRunFailure&) {
    // Too long or nested too deeply: refused before it ran, which is what callers expect.
  }
  return 0;
}

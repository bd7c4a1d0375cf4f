// Any bytes as a design file, opened into the main window after start-up as the Open
// command does, with the questions of unknown references answered in turn.
#include <cstdint>
#include <string_view>

#include "files/design_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velk::MainWindow& window = velk::fuzz::StartedWindow();
  velk::ScriptedDialogs& dialogs = velk::fuzz::FuzzDialogs();
  // The input's length picks the answers, so that Yes, No and Cancel are all reached.
  for (int i = 0; i < 4; ++i) {
    dialogs.answers.push_back(static_cast<velk::Answer>((size + static_cast<std::size_t>(i)) % 3));
  }
  const auto file = velk::fuzz::FuzzFolder() / "design.vlk";
  velk::fuzz::WriteFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
  velk::OpenDesignFile(window, file);
  dialogs.answers.clear();
  return 0;
}

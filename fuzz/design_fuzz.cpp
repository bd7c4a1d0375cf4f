// Any bytes as a design file, opened into the main window after start-up as the Open
// command does, with the questions of unknown references answered in turn.
#include <cstdint>
#include <memory>
#include <string_view>

#include "files/design_file.h"
#include "fuzz_folder.h"
#include "workspace/main_window.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static velk::ScriptedDialogs dialogs;
  static std::unique_ptr<velk::MainWindow> window = [] {
    auto started = std::make_unique<velk::MainWindow>(dialogs, velk::fuzz::FuzzFolder());
    started->StartUp();
    return started;
  }();
  dialogs.messages.clear();
  // The input's length picks the answers, so that Yes, No and Cancel are all reached.
  for (int i = 0; i < 4; ++i) {
    dialogs.answers.push_back(static_cast<velk::Answer>((size + static_cast<std::size_t>(i)) % 3));
  }
  const auto file = velk::fuzz::FuzzFolder() / "design.vlk";
  velk::fuzz::WriteFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
  velk::OpenDesignFile(*window, file);
  dialogs.answers.clear();
  return 0;
}

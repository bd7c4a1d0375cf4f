// Any bytes as a design file: read without a window, where a design read whole must be
// written and read back as the same design, then opened into the main window after
// start-up as the Open command does, with the questions of unknown references answered
// in turn.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "files/design_file.h"
#include "files/design_text.h"
#include "fuzz_support.h"

namespace {

void CheckRoundTrip(std::string_view content) {
  if (velk::CheckDesignHeader(content) != velk::DesignHeader::Valid) return;
  const velk::DesignRead read = velk::ReadDesignText(content);
  if (read.stop) return;
  const velk::DesignText written = velk::WriteDesignText(read.design);
  if (!written.failure.empty()) return;
  const velk::DesignRead again = velk::ReadDesignText(written.text);
  if (again.stop || !(again.design == read.design)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  CheckRoundTrip(content);
  velk::DesignEditor& window = velk::fuzz::StartedWindow();
  velk::ScriptedDialogs& dialogs = velk::fuzz::FuzzDialogs();
  // The input's length picks the answers, so that Yes, No and Cancel are all reached.
  for (int i = 0; i < 4; ++i) {
    dialogs.answers.push_back(static_cast<velk::Answer>((size + static_cast<std::size_t>(i)) % 3));
  }
  const auto file = velk::fuzz::FuzzFolder() / "design.vlk";
  velk::fuzz::WriteFile(file, content);
  velk::OpenDesignFile(window, file);
  dialogs.answers.clear();
  return 0;
}

// Design files (".vlk"): the vehicle in the main window's controls written as text and
// read back. The writer always writes the newest layout; the reader accepts every older
// one, which the version in the file's first field names.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velk {

class DesignEditor;

inline constexpr std::string_view kDesignHeader = "Velk v1.40";

// How a load or a save ended: done, or a sentence that says why it stopped. A load also
// names every entry of the file that the window does not hold as the file has it, and
// tells where in the file it stopped, where each entry left out stands and where each
// entry the user was asked about stands, in order (0 where the file holds no such place).
struct DesignFileResult {
  bool done = false;
  std::string reason;
  std::vector<std::string> left_out;
  int stop_line = 0;
  int stop_column = 0;
  std::vector<int> left_out_lines;
  std::vector<int> asked_lines;
  // Whether the window now holds the file's whole design.
  bool Whole() const { return done && left_out.empty(); }

  static DesignFileResult Done() {
    DesignFileResult done;
    done.done = true;
    return done;
  }
  static DesignFileResult Stopped(std::string why) {
    DesignFileResult stopped;
    stopped.reason = std::move(why);
    return stopped;
  }
};

// Writes the design beside the file under a temporary name and puts it in the file's
// place only when every line is written, so that a save that stops leaves an earlier
// file as it was. A text holding a double quote cannot be read back and stops the save.
DesignFileResult SaveDesign(DesignEditor& window, const std::filesystem::path& file);

// The text that SaveDesign would write, without writing it; not done when the design
// cannot be written.
DesignFileResult SavedDesignText(DesignEditor& window, std::string& text);

// Reads the file into the window's controls and the chosen modifications, asking about
// every catalogue entry that the file names, and ends with a recalculation (see Apply). A file that
// does not begin with "Velk" is refused and the window is left unchanged; any other stop
// keeps what was restored up to that point. Every stop is told once in a message, which
// is also the result's reason.
DesignFileResult LoadDesign(DesignEditor& window, const std::filesystem::path& file);

// The file dialogs of Open and Save As; nothing when the user cancelled.
std::optional<std::filesystem::path> ChooseDesignToOpen(DesignEditor& window);
std::optional<std::filesystem::path> ChooseDesignToSave(DesignEditor& window);

// The Open command once a file is chosen: the load, then the book filters refilled
// from the books in use, also when the load stopped early.
DesignFileResult OpenDesignFile(DesignEditor& window, const std::filesystem::path& file);
// The book filters refilled as Open leaves them, whether or not a file was read: a load
// on demand may have put books in use, and the chosen chassis stays in view whatever
// book comes first.
void RefreshBookFilters(DesignEditor& window);

}  // namespace velk

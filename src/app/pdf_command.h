// The desktop program's command line beside its window: `velk --help` and the batch
// command `velk --pdf DESIGN.vlk... -o SHEET.pdf [--folder DIR]`, which writes the
// designs' sheets as one PDF and exits without showing a window.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velk::app {

struct PdfRequest {
  std::vector<std::filesystem::path> designs;  // in the order their sheets are written
  std::filesystem::path output;
  std::optional<std::filesystem::path> folder;
};

struct StartRequest {
  // Set when the program ends before any window: after --help, or a usage error.
  std::optional<int> exit_code;
  std::optional<PdfRequest> pdf;
};

// Reads the arguments before Qt sees them; anything without --help or --pdf is left to
// the window.
StartRequest ReadStartRequest(int argc, char* argv[]);

// Loads each design as Open does, with the catalogue of the folder and every question
// answered Cancel, and writes their sheets as one PDF, each starting on a new page; 0
// when written, else 1 after a message on standard error, with nothing written. A design
// read only in part stops it all, as it stops velk-cli save and export. Once the pages
// have gone to the renderer, the process ends here with that status. Needs the
// application object.
int WritePdf(const PdfRequest& request, const std::filesystem::path& folder);

}  // namespace velk::app

// The common file dialog as loading, saving and the export prepare and use it: one
// remembered file name, shared by the three operations.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "workspace/user_dialogs.h"

namespace velk {

class DesignEditor;

// The common dialog's option flags, each the sum of the named options.
// Open: the file must exist (4096), no read-only check box (4), long file names (2097152).
inline constexpr int kOpenFileFlags = 4096 + 4 + 2097152;
// Save: ask before replacing a file (2), no read-only check box (4), the folder must
// exist (2048), long file names (2097152).
inline constexpr int kSaveFileFlags = 2 + 4 + 2048 + 2097152;

// The dialog's settings, offering the remembered file name without its extension; a
// "." in a folder's name or earlier in the file's name stays.
FileDialogSettings PrepareFileDialog(DesignEditor& window, bool save, std::string default_extension,
                                     int filter_index, int flags);

// Offers the design's name, in the remembered file's folder, for a file written from
// the design shown; a name with nothing left that a file name may hold leaves the
// remembered name offered.
void OfferDesignName(const DesignEditor& window, FileDialogSettings& settings);

// The design's name as a file name: without the characters that a file name cannot
// hold on any desktop system (path separators, control characters, : * ? " < > |) and
// without leading and trailing spaces and dots, so that it names a file in the folder
// and nothing else.
std::string DesignFileName(std::string_view design_name);

// Shows the dialog and remembers the chosen full path for the next one; nothing when
// the user cancelled.
std::optional<std::filesystem::path> ShowFileDialog(DesignEditor& window, const FileDialogSettings& settings);

}  // namespace velk

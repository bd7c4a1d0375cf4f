// The file that an export writes, named by the user beside the design it is made from:
// a page or a sheet written over the design file itself would replace the design.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace velk {

// The message "Error during export: ..." when output is the design file itself, through
// any links; nothing when it is another file, does not exist yet, or the design has no
// file.
std::optional<std::string> OutputOverDesign(const std::filesystem::path& design,
                                            const std::filesystem::path& output);

}  // namespace velk

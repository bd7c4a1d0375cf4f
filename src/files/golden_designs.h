// Golden designs, a book author's regression test: every design file of a folder opened
// without anyone to answer, saved again in memory and compared with the file byte for
// byte, and its values compared with NAME.expect beside it (lines FIELD<TAB>VALUE).
#pragma once

#include <filesystem>
#include <vector>

#include "catalogue/finding.h"

namespace velk {

// A question or message of the load, a design that does not come back the same, and
// each value that differs from its .expect line; sorted by file and line.
std::vector<Finding> CheckDesigns(const std::filesystem::path& program_folder,
                                  const std::filesystem::path& designs);

}  // namespace velk

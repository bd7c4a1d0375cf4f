// Golden designs, a book author's regression test: every design file of a folder and its
// subfolders opened without anyone to answer, saved again in memory and compared with the
// file byte for byte, and its values compared with NAME.expect beside it (lines
// FIELD<TAB>VALUE). A design that cannot be read whole fails the test.
#pragma once

#include <filesystem>
#include <vector>

#include "catalogue/finding.h"

namespace velk {

// What becomes of the .expect files: compared with what the window shows, or rewritten
// from it.
enum class ExpectedValues { Compare, Update };

// The findings, and how many designs there were.
struct DesignsChecked {
  std::vector<Finding> findings;
  int designs = 0;
};

// A question or message of the load, a design read only in part or not at all, a design
// that does not come back the same, each value that differs from its .expect line (or,
// when updating, each value rewritten), an .expect without its design and a folder
// without designs. Files are named by their path below the folder. A folder's finding
// comes first, then each design's in the order of their names: what kept it from being
// read whole, at the line where its entry stands, then the rest of the design file's,
// then its .expect's, each sorted by line.
DesignsChecked CheckDesigns(const std::filesystem::path& program_folder, const std::filesystem::path& designs,
                            ExpectedValues expected = ExpectedValues::Compare);

}  // namespace velk

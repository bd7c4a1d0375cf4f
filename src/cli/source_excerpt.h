// The line of a book that a finding points at, with a caret under its column, as
// compilers print it: the author sees the mistake without opening the book.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/finding.h"

namespace velk::cli {

// The file is read as the finding names it, from the current folder. Findings come
// grouped by file: each file is read once, however many findings it holds.
class SourceExcerpts {
 public:
  // The line and the caret, each ended by a line feed; nothing for a finding without a
  // column or a line that cannot be read.
  std::string For(const SourcePlace& place);

 private:
  std::string file_;
  std::string text_;
  // Where each line starts in text_, the first line first.
  std::vector<std::size_t> line_starts_;
};

}  // namespace velk::cli

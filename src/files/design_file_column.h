// A saved design as a column of the comparison: the file opened as Open opens it, but
// into a scratch copy of the window's logic with every question answered Cancel, so that
// the design the window shows and its history never change.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "workspace/design_comparison.h"

namespace velk {

struct DesignFileColumn {
  // Only for a file read whole: a design read in part would pass for the saved one.
  std::optional<DesignColumn> column;
  std::string failure;  // why there is none, naming the file
};

// The column is titled with the file's name.
DesignFileColumn ReadDesignColumn(const DesignEditor& window, const std::filesystem::path& file);

}  // namespace velk

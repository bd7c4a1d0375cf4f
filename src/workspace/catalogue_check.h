// The checker for book authors: the catalogue loaded as start-up loads it, with what the
// loader refuses, drops or reads doubtfully, and each modification tried alone on each
// chassis on the preview engine; every finding with its book, line and reason.
#pragma once

#include <filesystem>
#include <vector>

#include "catalogue/finding.h"

namespace velk {

// Sorted by book and line, each finding once.
std::vector<Finding> CheckCatalogue(const std::filesystem::path& program_folder);

}  // namespace velk

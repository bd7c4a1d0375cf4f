// The checker for book authors: the catalogue loaded as start-up loads it, with what the
// loader refuses, drops or reads doubtfully, and each modification tried alone on each
// chassis on the preview engine; every finding with its book, line and reason.
#pragma once

#include <filesystem>
#include <stop_token>
#include <vector>

#include "catalogue/finding.h"

namespace velk {

// Sorted by book and line, each finding once. A stop requested while the check runs ends
// it within one trial, with what it had found: the program may be closing.
std::vector<Finding> CheckCatalogue(const std::filesystem::path& program_folder, std::stop_token stop = {});

}  // namespace velk

// The checker for catalogue authors: what the loader drops or refuses, and every
// script that fails on some chassis, one problem a line with its file and line.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace velk::cli {

std::vector<std::string> CheckCatalogue(const std::filesystem::path& program_folder);

}  // namespace velk::cli

// A program folder for the fuzz targets: made once per process, with a small catalogue
// so that scripts and designs have something to reach.
#pragma once

#include <filesystem>
#include <string_view>

namespace velk::fuzz {

const std::filesystem::path& FuzzFolder();
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace velk::fuzz

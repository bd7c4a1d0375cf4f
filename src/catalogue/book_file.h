// Where a book's file is: ProgramFolder / (name + ".dat"), found without regard to letter
// case when no file has that exact name, as book names are compared everywhere else.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velk {

// Whether a book name stays inside the program folder when used as a file name: no path
// separators, not "." or "..", no drive, no control characters.
bool IsSafeBookName(std::string_view name);

// ProgramFolder / (name + ".dat").
std::filesystem::path BookFile(const std::filesystem::path& program_folder, std::string_view name);

// The book's file as it stands in the folder: the exact name when there is one,
// otherwise the first, in sorted order, whose name differs only in letter case; nothing
// when there is none.
std::optional<std::filesystem::path> FindBookFile(const std::filesystem::path& program_folder,
                                                  std::string_view name);

// The names of the folder's "*.dat" files, sorted.
std::vector<std::string> BookFileNames(const std::filesystem::path& program_folder);

}  // namespace velk

/*
 * Turns book names into paths of .dat files and lists those present. FindBookFile tries BookFile's
 * exact path before scanning BookFileNames. The lookups take a name as given, so callers check it
 * with IsSafeBookName beforehand, as the book manager does.
 */
#include "catalogue/book_file.h"

#include <algorithm>
#include <system_error>

#include "catalogue/keyed_collection.h"

namespace velk {

bool IsSafeBookName(std::string_view name) {
  if (name == "." || name == "..") return false;
  for (char c : name) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would count as control
    // characters without this cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

std::filesystem::path BookFile(const std::filesystem::path& program_folder, std::string_view name) {
  return program_folder / (std::string(name) + ".dat");
}

std::vector<std::string> BookFileNames(const std::filesystem::path& program_folder) {
  std::vector<std::string> names;
  std::error_code error;
  // With the error code, an unreadable folder yields an empty list instead of throwing.
  for (std::filesystem::directory_iterator entry(program_folder, error), end; !error && entry != end;
       entry.increment(error)) {
    std::string name = entry->path().filename().string();
    // A file called just ".dat" would give an empty book name.
    if (name.size() > 4 && name.ends_with(".dat")) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::filesystem::path> FindBookFile(const std::filesystem::path& program_folder,
                                                  std::string_view name) {
  const std::filesystem::path exact = BookFile(program_folder, name);
  std::error_code error;
  if (std::filesystem::exists(exact, error)) return exact;
  const std::string wanted = exact.filename().string();
  for (const std::string& file : BookFileNames(program_folder)) {
    // With CORE.dat and Core.dat present, "core" gets CORE.dat, since capitals sort first.
    if (EqualFolded(file, wanted)) return program_folder / file;
  }
  return std::nullopt;
}

}  // namespace velk

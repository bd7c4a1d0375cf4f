#include "catalogue/program_folder.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "catalogue/catalogue.h"

namespace velk {
namespace fs = std::filesystem;

namespace {

// A copy is written under its final name and this ending, and then linked into place
// whole: a start cut short leaves no part of a file under a name that the program reads.
constexpr std::string_view kCopyEnding = ".copying";
// A copy that was not put in place after this long belongs to a start that was cut
// short; any start still running finishes its copies within moments.
constexpr auto kStaleCopyAge = std::chrono::hours(1);
constexpr int kCopyNameTries = 32;

// The regular files of the installed copy that the user's folder should receive, the
// master file last: a first start cut short is then still a first start the next time.
std::vector<fs::path> FilesToOffer(const fs::path& installed, const fs::path& master_name,
                                   std::vector<std::string>& problems) {
  std::vector<fs::path> names;
  std::error_code error;
  for (fs::directory_iterator it(installed, error), end; !error && it != end; it.increment(error)) {
    // A link could lead out of the installed copy: only the copy's own files are taken.
    std::error_code entry_error;
    if (it->symlink_status(entry_error).type() != fs::file_type::regular) continue;
    names.push_back(it->path().filename());
  }
  if (error) problems.push_back("Cannot read " + installed.string() + ": " + error.message());
  std::sort(names.begin(), names.end(), [&](const fs::path& a, const fs::path& b) {
    return std::make_pair(a == master_name, a) < std::make_pair(b == master_name, b);
  });
  return names;
}

bool Absent(const fs::path& path) {
  std::error_code error;
  return fs::symlink_status(path, error).type() == fs::file_type::not_found;
}

// Copies under a name beside the target that no other start is writing at the moment:
// without overwrite_existing the copy is created exclusively, so nothing that is there
// already is written over. copy names what this start wrote, even in part; nothing
// when it wrote nothing.
bool CopyBeside(const fs::path& from, const fs::path& to, fs::path& copy, std::error_code& error) {
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  for (int attempt = 0; attempt < kCopyNameTries; ++attempt) {
    copy = to;
    copy += "." + std::to_string((now + attempt) % 1000000007) + std::string(kCopyEnding);
    if (fs::copy_file(from, copy, fs::copy_options::none, error)) return true;
    if (error != std::errc::file_exists) return false;
  }
  copy.clear();
  return false;
}

// A hard link puts the whole copy in place only while the name is free, so that what
// another start or the user put there meanwhile stays; where the folder's file system
// has no hard links, a rename does nearly as well.
void PutInPlace(const fs::path& copy, const fs::path& to, std::error_code& error) {
  fs::create_hard_link(copy, to, error);
  if (error == std::errc::file_exists) {
    error.clear();  // another start was quicker, with the same file
  } else if (error && Absent(to)) {
    error.clear();
    fs::rename(copy, to, error);
  }
}

// Copies one file unless the target name is taken in any way, even by a dangling link.
// The copy is the user's own to change, however the installed file was protected.
void CopyIfAbsent(const fs::path& from, const fs::path& to, std::vector<std::string>& problems) {
  if (!Absent(to)) return;
  std::error_code error;
  fs::path copy;
  if (CopyBeside(from, to, copy, error)) {
    fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
    if (!error) PutInPlace(copy, to, error);
  }
  std::error_code ignored;
  if (!copy.empty()) fs::remove(copy, ignored);
  if (error)
    problems.push_back("Cannot copy " + from.string() + " to " + to.string() + ": " + error.message());
}

// The copies that a start cut short left unfinished; the files they were for are
// copied again.
void RemoveStaleCopies(const fs::path& folder) {
  const auto stale = fs::file_time_type::clock::now() - kStaleCopyAge;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code entry_error;
    if (!it->path().filename().string().ends_with(kCopyEnding) ||
        it->symlink_status(entry_error).type() != fs::file_type::regular ||
        it->last_write_time(entry_error) > stale || entry_error) {
      continue;
    }
    fs::remove(it->path(), entry_error);
  }
}

}  // namespace

fs::path ExecutableFolder() {
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::current_path(error) : executable.parent_path();
}

fs::path UserDataFolder(const char* xdg_data_home, const char* home) {
  if (xdg_data_home && fs::path(xdg_data_home).is_absolute()) return fs::path(xdg_data_home) / "velk";
  const fs::path home_folder = home && *home ? fs::path(home) : fs::path("/");
  return home_folder / ".local" / "share" / "velk";
}

fs::path UserDataFolder() { return UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")); }

fs::path InstalledCatalogueFolder(const fs::path& executable_folder) {
  return executable_folder.parent_path() / "share" / "velk";
}

ProgramFolderChoice ChooseProgramFolder(const fs::path& executable_folder, const fs::path& user_data_folder) {
  std::error_code error;
  if (fs::exists(BookFile(executable_folder, kMasterBook), error)) return {executable_folder, {}};

  ProgramFolderChoice choice{user_data_folder, {}};
  const fs::path installed = InstalledCatalogueFolder(executable_folder);
  if (!fs::is_directory(installed, error)) return choice;
  fs::create_directories(user_data_folder, error);
  if (error) {
    choice.problems.push_back("Cannot create " + user_data_folder.string() + ": " + error.message());
    return choice;
  }
  RemoveStaleCopies(user_data_folder);
  const fs::path master_name = BookFile(user_data_folder, kMasterBook).filename();
  for (const fs::path& name : FilesToOffer(installed, master_name, choice.problems)) {
    CopyIfAbsent(installed / name, user_data_folder / name, choice.problems);
  }
  return choice;
}

ProgramFolderChoice ChooseProgramFolder() {
  return ChooseProgramFolder(ExecutableFolder(), UserDataFolder());
}

}  // namespace velk

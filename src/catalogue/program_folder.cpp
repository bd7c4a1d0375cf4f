#include "catalogue/program_folder.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "catalogue/catalogue.h"

namespace velk {
namespace fs = std::filesystem;

namespace {

bool IsBookFile(const fs::path& name) { return name.extension() == ".dat"; }

// The regular files of the installed copy that the user's folder should receive, the
// master file last: a first start cut short is then still a first start the next time.
std::vector<fs::path> FilesToOffer(const fs::path& installed, bool first_start, const fs::path& master_name,
                                   std::vector<std::string>& problems) {
  std::vector<fs::path> names;
  std::error_code error;
  for (fs::directory_iterator it(installed, error), end; !error && it != end; it.increment(error)) {
    // A link could lead out of the installed copy: only the copy's own files are taken.
    std::error_code entry_error;
    if (it->symlink_status(entry_error).type() != fs::file_type::regular) continue;
    const fs::path name = it->path().filename();
    if (first_start || IsBookFile(name)) names.push_back(name);
  }
  if (error) problems.push_back("Cannot read " + installed.string() + ": " + error.message());
  std::sort(names.begin(), names.end(), [&](const fs::path& a, const fs::path& b) {
    return std::make_pair(a == master_name, a) < std::make_pair(b == master_name, b);
  });
  return names;
}

// Copies one file unless the target name is taken in any way, even by a dangling link.
// The copy is the user's own to change, however the installed file was protected.
void CopyIfAbsent(const fs::path& from, const fs::path& to, std::vector<std::string>& problems) {
  std::error_code error;
  if (fs::symlink_status(to, error).type() != fs::file_type::not_found) return;
  // Without overwrite_existing the target is created exclusively, so nothing that
  // appeared meanwhile is written over.
  if (fs::copy_file(from, to, fs::copy_options::none, error)) {
    fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
  }
  if (error)
    problems.push_back("Cannot copy " + from.string() + " to " + to.string() + ": " + error.message());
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
  const fs::path master = BookFile(user_data_folder, kMasterBook);
  const bool first_start = fs::symlink_status(master, error).type() == fs::file_type::not_found;
  for (const fs::path& name : FilesToOffer(installed, first_start, master.filename(), choice.problems)) {
    CopyIfAbsent(installed / name, user_data_folder / name, choice.problems);
  }
  return choice;
}

ProgramFolderChoice ChooseProgramFolder() {
  return ChooseProgramFolder(ExecutableFolder(), UserDataFolder());
}

}  // namespace velk

// Where the catalogue lives. A folder of the executable that holds the master file is a
// portable copy (or the build folder) and keeps its catalogue there. An installed
// program keeps it in the user's data folder instead, which it fills from the copy
// installed beside the executable, never writing over what the user's folder holds and
// never leaving part of a file under a file's name.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace velk {

struct ProgramFolderChoice {
  std::filesystem::path folder;
  // Files of the installed copy that could not be brought over, each with its reason.
  std::vector<std::string> problems;
};

// The folder of the running executable.
std::filesystem::path ExecutableFolder();

// The user's data folder as the desktop's standard paths name it for the program
// "velk": $XDG_DATA_HOME/velk, or $HOME/.local/share/velk when XDG_DATA_HOME is unset or
// not an absolute path. Null pointers stand for unset variables.
std::filesystem::path UserDataFolder(const char* xdg_data_home, const char* home);
// The same from the environment.
std::filesystem::path UserDataFolder();

// The installed catalogue beside an executable folder: ../share/velk.
std::filesystem::path InstalledCatalogueFolder(const std::filesystem::path& executable_folder);

// The program folder for an executable folder. Without the master file there, the
// user's folder is chosen: every start brings in each file of the installed copy that it
// lacks (on the first start all of them, later the new books, which the book manager
// then offers as unused books, and whatever else went missing), and finishes the copies
// of a start that was cut short. Starts that run at once each end with the whole folder.
ProgramFolderChoice ChooseProgramFolder(const std::filesystem::path& executable_folder,
                                        const std::filesystem::path& user_data_folder);
// The same for the running executable and the user of the environment.
ProgramFolderChoice ChooseProgramFolder();

}  // namespace velk

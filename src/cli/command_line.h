// The companion tool's argument handling, shared by its commands.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "workspace/user_dialogs.h"

namespace velk::cli {

// Exit statuses of the tool.
inline constexpr int kExitOk = 0;
inline constexpr int kExitProblems = 1;
inline constexpr int kExitUsage = 2;

struct CommandLine {
  std::map<std::string, std::vector<std::string>> options;  // "--folder" -> its values
  std::vector<std::string> positional;

  const std::string* Last(const std::string& option) const;
  std::vector<std::string> All(const std::string& option) const;
};

// Reads options that each take one value, and flags that take none (held with an empty
// value); nothing (after a message on err) when an option is unknown or lacks its value.
// After "--" every argument is positional.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            const std::set<std::string>& options, std::ostream& err,
                                            const std::set<std::string>& flags = {});

// The folder of --folder, or the program folder that the desktop program would choose;
// what could not be brought into the user's folder is reported on err, and reported set.
std::filesystem::path ProgramFolder(const CommandLine& command_line, std::ostream& err, bool& reported);

// The --decimal value as the decimal separator of every number text; false after a
// message when it is not "." or ",".
bool ApplyDecimalSeparator(const CommandLine& command_line, std::ostream& err);

// False after a message when the program folder is missing, is no folder, or its files
// cannot be reached.
bool CheckProgramFolder(const std::filesystem::path& folder, std::ostream& err);

// The --answer values as the questions' prepared answers; false for a word that is not
// yes, no or cancel.
bool QueueAnswers(const CommandLine& command_line, ScriptedDialogs& dialogs, std::ostream& err);

}  // namespace velk::cli

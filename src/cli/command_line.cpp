/*
 * Turns a command's arguments into options and positionals, and applies the options that several
 * commands share. ParseCommandLine fills a CommandLine once; the helpers then read it through Last
 * or All, so that a repeated --folder or --decimal counts by its last value while --answer keeps
 * each of its words in order. Failures are told on err and handed back to the caller, which picks
 * the exit status.
 */
#include "cli/command_line.h"

#include "catalogue/program_folder.h"
#include "text/number_text.h"

namespace velk::cli {

// The pointer leads into the options map, so it holds only while this CommandLine lives and its
// values stay unchanged.
const std::string* CommandLine::Last(const std::string& option) const {
  auto found = options.find(option);
  return found == options.end() || found->second.empty() ? nullptr : &found->second.back();
}

std::vector<std::string> CommandLine::All(const std::string& option) const {
  auto found = options.find(option);
  return found == options.end() ? std::vector<std::string>{} : found->second;
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            const std::set<std::string>& options, std::ostream& err,
                                            const std::set<std::string>& flags) {
  CommandLine command_line;
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!options_ended && arg == "--") {
      // What follows is positional, even when it begins with "-": a script "-1 + 2".
      options_ended = true;
    } else if (!options_ended && flags.count(arg)) {
      // The empty value makes Last return a pointer instead of null, which is how commands test
      // for a flag.
      command_line.options[arg].emplace_back();
    } else if (!options_ended && arg.size() > 1 && arg[0] == '-') {
      // A lone "-" has size 1 and is positional, so it never gets here.
      if (!options.count(arg)) {
        err << "unknown option " << arg << '\n';
        return std::nullopt;
      }
      if (i + 1 >= args.size()) {
        err << "option " << arg << " needs a value\n";
        return std::nullopt;
      }
      // The next argument is the value whatever it looks like: in "--folder --all" the folder is
      // "--all", and the increment keeps it from being read again as a flag.
      command_line.options[arg].push_back(args[++i]);
    } else {
      command_line.positional.push_back(arg);
    }
  }
  return command_line;
}

// Sets reported but never clears it, so the caller starts it as false.
std::filesystem::path ProgramFolder(const CommandLine& command_line, std::ostream& err, bool& reported) {
  if (const std::string* folder = command_line.Last("--folder")) return *folder;
  const ProgramFolderChoice choice = ChooseProgramFolder();
  for (const std::string& problem : choice.problems) err << EscapeText(problem) << '\n';
  if (!choice.problems.empty()) reported = true;
  return choice.folder;
}

bool ApplyDecimalSeparator(const CommandLine& command_line, std::ostream& err) {
  const std::string* separator = command_line.Last("--decimal");
  if (!separator) return true;
  if (*separator != "." && *separator != ",") {
    err << "--decimal takes . or , as the decimal separator, not " << *separator << '\n';
    return false;
  }
  // The test above let through only a text of one character, so an empty value was refused before
  // this index.
  SetDecimalSeparator((*separator)[0]);
  return true;
}

bool CheckProgramFolder(const std::filesystem::path& folder, std::ostream& err) {
  std::error_code error;
  const auto status = std::filesystem::status(folder, error);
  if (!std::filesystem::exists(status)) {
    err << "The folder " << EscapeText(folder.string()) << " does not exist.\n";
    return false;
  }
  if (!std::filesystem::is_directory(status)) {
    err << EscapeText(folder.string()) << " is not a folder.\n";
    return false;
  }
  // A folder whose files cannot be reached would pass for one without a catalogue.
  (void)std::filesystem::status(folder / "Velk.dat", error);
  // Having no Velk.dat is no failure here; any other error, such as denied access, is.
  if (error && error != std::errc::no_such_file_or_directory) {
    err << "The folder " << EscapeText(folder.string()) << " cannot be read: " << error.message() << ".\n";
    return false;
  }
  return true;
}

// Words queue up in the order given, and those before a wrong one stay queued: "yes" then "maybe"
// leaves one Yes behind and returns false.
bool QueueAnswers(const CommandLine& command_line, ScriptedDialogs& dialogs, std::ostream& err) {
  for (const std::string& word : command_line.All("--answer")) {
    if (word == "yes")
      dialogs.answers.push_back(Answer::Yes);
    else if (word == "no")
      dialogs.answers.push_back(Answer::No);
    else if (word == "cancel")
      dialogs.answers.push_back(Answer::Cancel);
    else {
      err << "--answer takes yes, no or cancel, not " << word << '\n';
      return false;
    }
  }
  return true;
}

}  // namespace velk::cli

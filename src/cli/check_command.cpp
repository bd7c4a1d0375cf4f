// velk-cli check: the catalogue checker, for catalogue authors.
#include "cli/catalogue_checker.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "workspace/user_dialogs.h"

namespace velk::cli {

int CheckCommand(const Args& args, std::ostream& out, std::ostream& err) {
  auto command_line = ParseCommandLine(args, {"--folder"}, err);
  if (!command_line || !command_line->positional.empty()) return kExitUsage;
  bool reported = false;
  const std::filesystem::path folder = ProgramFolder(*command_line, err, reported);
  if (!CheckProgramFolder(folder, err)) return kExitProblems;
  const std::vector<std::string> problems = CheckCatalogue(folder);
  for (const std::string& problem : problems) out << EscapeText(problem) << '\n';
  return problems.empty() && !reported ? kExitOk : kExitProblems;
}

}  // namespace velk::cli

// velk-cli show: the window after start-up, one control a line.
#include "cli/commands.h"
#include "cli/headless_session.h"

namespace velk::cli {

int ShowCommand(const Args& args, std::ostream& out, std::ostream& err) {
  auto command_line = ParseCommandLine(args, {"--folder", "--answer"}, err);
  if (!command_line || !command_line->positional.empty()) return kExitUsage;
  HeadlessSession session(*command_line, err);
  if (!session.Ready()) return kExitUsage;
  PrintWindow(session.Window(), out);
  return kExitOk;
}

}  // namespace velk::cli

// velk-cli show: the window after start-up, or after a design file was opened into it,
// one control a line.
#include "cli/commands.h"
#include "cli/headless_session.h"
#include "files/design_file.h"

namespace velk::cli {

int ShowCommand(const Args& args, std::ostream& out, std::ostream& err) {
  auto command_line = ParseCommandLine(args, {"--folder", "--decimal", "--answer"}, err);
  if (!command_line || command_line->positional.size() > 1) return kExitUsage;
  HeadlessSession session(*command_line, err);
  if (!session.Ready()) return kExitUsage;
  // A load that stops early still shows what it restored, as the window would.
  DesignFileResult opened{true, {}};
  if (!command_line->positional.empty()) {
    opened = OpenDesignFile(session.Window(), command_line->positional.front());
  }
  PrintWindow(session.Window(), out);
  // A load that stopped has told why, as a message.
  return opened.done ? kExitOk : kExitProblems;
}

}  // namespace velk::cli

// velk-cli show: the window after start-up, or after a design file was opened into it,
// one control a line.
#include "cli/commands.h"
#include "cli/headless_session.h"

namespace velk::cli {

int ShowCommand(const Args& args, std::ostream& out, std::ostream& err) {
  auto command_line = ParseCommandLine(args, {"--folder", "--decimal", "--answer"}, err);
  if (!command_line || command_line->positional.size() > 1) return kExitUsage;
  HeadlessSession session(*command_line, err);
  if (const std::optional<int> failure = session.StartFailure()) return *failure;
  // A load that stops early still shows what it restored, as the window would.
  const bool opened = session.OpenNamedDesign(*command_line);
  PrintWindow(session.Window(), out);
  // A load that stopped has told why, as a message; failing scripts do not stop the
  // window, and the status tells of them.
  return opened && !session.Reported() ? kExitOk : kExitProblems;
}

}  // namespace velk::cli

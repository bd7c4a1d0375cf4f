// velk-cli summary: the design as Edit > Copy Design as Text puts it on the clipboard,
// after start-up or after a design file was opened into the window.
#include "cli/commands.h"
#include "cli/headless_session.h"
#include "workspace/design_summary.h"

namespace velk::cli {

int SummaryCommand(const Args& args, std::ostream& out, std::ostream& err) {
  auto command_line = ParseCommandLine(args, {"--folder", "--decimal", "--answer"}, err);
  if (!command_line || command_line->positional.size() > 1) return kExitUsage;
  HeadlessSession session(*command_line, err);
  if (const std::optional<int> failure = session.StartFailure()) return *failure;
  // As show: a load that stops early still tells what it restored, and the status tells
  // of the stop and of failing scripts.
  const bool opened = session.OpenNamedDesign(*command_line);
  out << DesignSummary(session.Window());
  return opened && !session.Reported() ? kExitOk : kExitProblems;
}

}  // namespace velk::cli

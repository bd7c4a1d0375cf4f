// velk-cli save: a design file opened as the Open command opens it and saved again in
// the newest layout, which brings old design files up to date.
#include "cli/commands.h"
#include "cli/headless_session.h"
#include "files/design_file.h"

namespace velk::cli {

int SaveCommand(const Args& args, std::ostream& /*out*/, std::ostream& err) {
  auto command_line = ParseCommandLine(args, {"--folder", "--decimal", "--answer", "-o"}, err);
  if (!command_line || command_line->positional.size() != 1 || command_line->All("-o").size() != 1) {
    err << "save takes one design file and one -o OUT.vlk\n";
    return kExitUsage;
  }
  HeadlessSession session(*command_line, err);
  if (!session.Ready()) return kExitUsage;
  // A design that was only partly read is not written: the new file would pass for the
  // whole design. A load that stopped has told why, as a message.
  if (!OpenDesignFile(session.Window(), command_line->positional.front()).done) return kExitProblems;
  const DesignFileResult saved = SaveDesign(session.Window(), *command_line->Last("-o"));
  if (saved.done) return kExitOk;
  err << EscapeText(saved.reason) << '\n';
  return kExitProblems;
}

}  // namespace velk::cli

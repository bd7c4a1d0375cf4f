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
  if (const std::optional<int> failure = session.StartFailure()) return *failure;
  // A design that was only partly read is not written unless the user chose so: the new
  // file would pass for the whole design.
  if (const std::optional<int> refused =
          session.OpenToWrite(command_line->positional.front(), "The design was not saved")) {
    return *refused;
  }
  const DesignFileResult saved = SaveDesign(session.Window(), *command_line->Last("-o"));
  // Failing scripts do not stop the save, as in the window; the status tells of them.
  if (saved.done) return session.Reported() ? kExitProblems : kExitOk;
  err << EscapeText(saved.reason) << '\n';
  return kExitProblems;
}

}  // namespace velk::cli

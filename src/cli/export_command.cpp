// velk-cli export: a design file opened as the Open command opens it and written as a
// page through the program folder's template, without a dialog.
#include "cli/commands.h"
#include "cli/headless_session.h"
#include "files/design_file.h"
#include "files/html_export.h"
#include "files/output_file.h"

namespace velk::cli {

int ExportCommand(const Args& args, std::ostream& /*out*/, std::ostream& err) {
  auto command_line = ParseCommandLine(args, {"--folder", "--decimal", "--answer", "-o"}, err);
  if (!command_line || command_line->positional.size() != 1 || command_line->All("-o").size() != 1) {
    err << "export takes one design file and one -o PAGE\n";
    return kExitUsage;
  }
  const std::string& design = command_line->positional.front();
  if (const auto refusal = OutputOverDesign(design, *command_line->Last("-o"))) {
    err << EscapeText(*refusal) << '\n';
    return kExitProblems;
  }
  HeadlessSession session(*command_line, err);
  if (const std::optional<int> failure = session.StartFailure()) return *failure;
  // A design that was only partly read is not exported unless the user chose so: the
  // page would pass for the whole design.
  if (const std::optional<int> refused =
          session.OpenToWrite(design, "The page was not written")) {
    return *refused;
  }
  // The export tells its own failures, as messages on the error stream; failing
  // scripts do not stop the page, and the status tells of them.
  const bool exported = ExportHtmlTo(session.Window(), *command_line->Last("-o"));
  return exported && !session.Reported() ? kExitOk : kExitProblems;
}

}  // namespace velk::cli

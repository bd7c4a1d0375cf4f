// velk-cli fits: what adding each modification of the catalogue would do to the design
// after start-up, or after a design file was opened into it, and whether it fits.
#include "cli/commands.h"
#include "cli/headless_session.h"
#include "files/design_file.h"
#include "workspace/preview_session.h"

namespace velk::cli {

int FitsCommand(const Args& args, std::ostream& out, std::ostream& err) {
  auto command_line = ParseCommandLine(args, {"--folder", "--answer", "--decimal"}, err);
  if (!command_line || command_line->positional.size() > 1) return kExitUsage;
  HeadlessSession session(*command_line, err);
  if (!session.Ready()) return kExitUsage;
  // A load that stops early has told why, as a message, and leaves the design it
  // restored so far, as the window would.
  if (!command_line->positional.empty()) OpenDesignFile(session.Window(), command_line->positional.front());
  for (const Preview& preview : PreviewAll(session.Window())) {
    out << EscapeText(preview.mod) << '\t' << VerdictName(preview.verdict) << '\t'
        << EscapeText(ChangesText(preview)) << '\n';
  }
  return kExitOk;
}

}  // namespace velk::cli

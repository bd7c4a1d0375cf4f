// velk-cli fits: what adding each modification of the catalogue would do to the design
// after start-up, or after a design file was opened into it, and whether it fits.
#include "cli/commands.h"
#include "cli/headless_session.h"
#include "workspace/preview_session.h"

namespace velk::cli {

int FitsCommand(const Args& args, std::ostream& out, std::ostream& err) {
  auto command_line = ParseCommandLine(args, {"--folder", "--answer", "--decimal"}, err);
  if (!command_line || command_line->positional.size() > 1) return kExitUsage;
  HeadlessSession session(*command_line, err);
  if (const std::optional<int> failure = session.StartFailure()) return *failure;
  // The previews are of what a load that stopped early restored.
  const bool opened = session.OpenNamedDesign(*command_line);
  const bool reported_before_previews = session.Reported();
  for (const Preview& preview : PreviewAll(session.Window())) {
    out << EscapeText(preview.mod) << '\t' << VerdictName(preview.verdict) << '\t'
        << EscapeText(ChangesText(preview)) << '\n';
  }
  // A failing script of a preview is its verdict, not a failure of the command; only the
  // start-up and the design's own load tell of one.
  return opened && !reported_before_previews ? kExitOk : kExitProblems;
}

}  // namespace velk::cli

// velk-cli fits: what adding each modification of the catalogue would do to the design
// after start-up, or after a design file was opened into it, and whether it fits; with
// --sort, ordered by the change of one value.
#include <optional>
#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "cli/headless_session.h"
#include "workspace/preview_order.h"
#include "workspace/preview_session.h"

namespace velk::cli {
namespace {

// NAME, VERDICT, the change of the sorted value when there is one, then every change.
void PrintRow(const Preview& preview, std::optional<std::string_view> sort_field, std::ostream& out) {
  out << EscapeText(preview.mod) << '\t' << VerdictName(preview.verdict) << '\t';
  if (sort_field) out << EscapeText(ChangeCaption(preview, *sort_field)) << '\t';
  out << EscapeText(ChangesText(preview)) << '\n';
}

std::vector<std::size_t> Order(const std::vector<Preview>& previews, std::optional<std::string_view> sort_field,
                               bool falling) {
  std::vector<std::optional<double>> changes;
  changes.reserve(previews.size());
  // Without a value to sort by, every row has the same change and keeps the list's order.
  for (const Preview& preview : previews) changes.push_back(sort_field ? ChangeOf(preview, *sort_field) : 0.0);
  return OrderByChange(changes, falling);
}

}  // namespace

int FitsCommand(const Args& args, std::ostream& out, std::ostream& err) {
  auto command_line = ParseCommandLine(args, {"--folder", "--answer", "--decimal", "--sort"}, err, {"--falling"});
  if (!command_line || command_line->positional.size() > 1) return kExitUsage;
  std::optional<std::string_view> sort_field;
  if (const std::string* word = command_line->Last("--sort")) {
    sort_field = SortFieldNamed(*word);
    if (!sort_field) {
      err << "velk-cli fits: " << EscapeText(*word) << " is no value to sort by\n";
      return kExitUsage;
    }
  } else if (command_line->Last("--falling")) {
    err << "velk-cli fits: --falling orders by the value of --sort\n";
    return kExitUsage;
  }
  HeadlessSession session(*command_line, err);
  if (const std::optional<int> failure = session.StartFailure()) return *failure;
  // The previews are of what a load that stopped early restored.
  const bool opened = session.OpenNamedDesign(*command_line);
  const bool reported_before_previews = session.Reported();
  const std::vector<Preview> previews = PreviewAll(session.Window());
  for (const std::size_t place : Order(previews, sort_field, command_line->Last("--falling") != nullptr)) {
    PrintRow(previews[place], sort_field, out);
  }
  // A failing script of a preview is its verdict, not a failure of the command; only the
  // start-up and the design's own load tell of one.
  return opened && !reported_before_previews ? kExitOk : kExitProblems;
}

}  // namespace velk::cli

// velk-cli compare: two or more design files side by side, each opened into a window of
// its own, as the desktop program's comparison shows them.
#include <memory>
#include <vector>

#include "cli/commands.h"
#include "cli/headless_session.h"
#include "workspace/design_comparison.h"

namespace velk::cli {
namespace {

// A mark (* where the designs differ), the caption, then a cell for each design.
void PrintRow(const ComparisonRow& row, std::ostream& out) {
  out << (row.differs ? "*" : "") << '\t' << EscapeText(row.caption);
  for (const std::string& cell : row.cells) out << '\t' << EscapeText(cell);
  out << '\n';
}

void PrintHeading(const char* what, const Comparison& comparison, std::ostream& out) {
  PrintRow({what, comparison.titles, false}, out);
}

}  // namespace

int CompareCommand(const Args& args, std::ostream& out, std::ostream& err) {
  auto command_line = ParseCommandLine(args, {"--folder", "--answer", "--decimal"}, err);
  if (!command_line || command_line->positional.size() < 2) return kExitUsage;
  std::vector<DesignColumn> columns;
  bool failed = false;
  for (const std::string& file : command_line->positional) {
    // A window of its own, so that nothing one design's load added to the catalogue or
    // remembered reaches the next.
    CommandLine one = *command_line;
    one.positional = {file};
    HeadlessSession session(one, err);
    if (const std::optional<int> failure = session.StartFailure()) return *failure;
    failed = !session.OpenNamedDesign(one) || session.Reported() || failed;
    columns.push_back(ColumnOf(session.Window(), file));
  }
  const Comparison comparison = Compare(columns);
  PrintHeading("value", comparison, out);
  for (const ComparisonRow& row : comparison.values) PrintRow(row, out);
  PrintHeading("modification", comparison, out);
  for (const ComparisonRow& row : comparison.mods) PrintRow(row, out);
  return failed ? kExitProblems : kExitOk;
}

}  // namespace velk::cli

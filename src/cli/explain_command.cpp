// velk-cli explain: how the recalculation reached each value after start-up, or after a
// design file was opened into it: the value each field started from, every step that
// changed it, and why the limits of chosen modifications are not met.
#include <algorithm>
#include <cctype>

#include "cli/commands.h"
#include "cli/headless_session.h"
#include "workspace/breakdown.h"
#include "workspace/preview_session.h"

namespace velk::cli {
namespace {

bool NamesDesignFile(const std::string& argument) {
  if (argument.size() < 4) return false;
  std::string end = argument.substr(argument.size() - 4);
  std::transform(end.begin(), end.end(), end.begin(), [](unsigned char c) { return std::tolower(c); });
  return end == ".vlk";
}

void PrintSteps(const BreakdownRecorder& recorder, const FieldBreakdown& field, std::ostream& out) {
  const std::string name = EscapeText(std::string(field.field));
  out << name << "\tbase\t" << EscapeText(std::string(field.Base())) << '\n';
  for (std::size_t i = 0; i < field.steps.size(); ++i) {
    out << name << '\t' << EscapeText(recorder.SourceText(field.steps[i])) << '\t'
        << EscapeText(std::string(field.Before(i))) << '>' << EscapeText(std::string(field.After(i))) << '\n';
  }
}

// Why each chosen modification's limit is not met, in the order they were chosen.
void PrintLimits(DesignEditor& window, std::ostream& out) {
  if (window.ChosenMods.Count() == 0) return;
  PreviewSession previews(window);
  for (const auto& entry : window.ChosenMods) {
    const std::string& mod = entry.item->ModName;
    const PreviewSession::ChosenLimit limit = previews.LimitOfChosen(mod);
    if (!limit.met) out << "limit\t" << EscapeText(mod) << '\t' << EscapeText(limit.reason) << '\n';
  }
}

}  // namespace

int ExplainCommand(const Args& args, std::ostream& out, std::ostream& err) {
  auto command_line = ParseCommandLine(args, {"--folder", "--answer", "--decimal"}, err);
  if (!command_line) return kExitUsage;
  CommandLine opening = *command_line;
  std::vector<std::string> fields = command_line->positional;
  opening.positional.clear();
  if (!fields.empty() && NamesDesignFile(fields.front())) {
    opening.positional.push_back(fields.front());
    fields.erase(fields.begin());
  }
  BreakdownRecorder recorder;
  std::vector<const FieldBreakdown*> explained;
  for (const std::string& name : fields) {
    const FieldBreakdown* field = recorder.Find(name);
    if (!field) {
      err << "velk-cli explain: " << EscapeText(name) << " is no value field\n";
      return kExitProblems;
    }
    explained.push_back(field);
  }
  if (fields.empty()) {
    for (const FieldBreakdown& field : recorder.Fields()) explained.push_back(&field);
  }

  HeadlessSession session(opening, err, &recorder);
  if (const std::optional<int> failure = session.StartFailure()) return *failure;
  // A load that stops early is explained as far as it restored the design, as show shows it.
  const bool opened = session.OpenNamedDesign(opening);
  const bool reported = session.Reported();
  session.Window().RecordBreakdown(nullptr);
  for (const FieldBreakdown* field : explained) PrintSteps(recorder, *field, out);
  PrintLimits(session.Window(), out);
  return opened && !reported ? kExitOk : kExitProblems;
}

}  // namespace velk::cli

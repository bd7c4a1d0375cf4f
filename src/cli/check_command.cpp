// velk-cli check: the catalogue checker, for catalogue authors.
#include <algorithm>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/source_excerpt.h"
#include "files/golden_designs.h"
#include "workspace/catalogue_check.h"
#include "workspace/user_dialogs.h"

namespace velk::cli {
namespace {

// Files named from the folder as the user gave it, as a compiler names them: an editor or
// a build log started in the same folder finds each one.
void NameFrom(const std::filesystem::path& folder, std::vector<Finding>& findings) {
  for (Finding& finding : findings) {
    if (!finding.place.file.empty()) finding.place.file = (folder / finding.place.file).string();
  }
}

}  // namespace

int CheckCommand(const Args& args, std::ostream& out, std::ostream& err) {
  auto command_line = ParseCommandLine(args, {"--folder", "--format", "--designs"}, err, {"--update", "--werror"});
  if (!command_line || !command_line->positional.empty()) return kExitUsage;
  const bool update = command_line->Last("--update") != nullptr;
  if (update && !command_line->Last("--designs")) {
    err << "--update rewrites the .expect files of --designs DIR\n";
    return kExitUsage;
  }
  const std::string* format = command_line->Last("--format");
  const bool json = format && *format == "json";
  if (format && !json && *format != "text") {
    err << "--format takes text or json\n";
    return kExitUsage;
  }
  bool reported = false;
  const std::filesystem::path folder = ProgramFolder(*command_line, err, reported);
  if (!CheckProgramFolder(folder, err)) return kExitProblems;
  std::vector<Finding> findings = CheckCatalogue(folder);
  NameFrom(folder, findings);
  if (const std::string* designs = command_line->Last("--designs")) {
    std::vector<Finding> design_findings = CheckDesigns(folder, *designs, update ? ExpectedValues::Update : ExpectedValues::Compare);
    NameFrom(*designs, design_findings);
    findings.insert(findings.end(), design_findings.begin(), design_findings.end());
    SortFindings(findings);
  }
  if (json) {
    out << FindingsJson(findings);
  } else {
    SourceExcerpts excerpts;
    for (const Finding& finding : findings)
      out << EscapeText(FindingLine(finding)) << '\n' << excerpts.For(finding.place);
  }
  // A gate that takes warnings as seriously as errors, for authors who keep none.
  const bool warnings_fail =
      command_line->Last("--werror") &&
      std::any_of(findings.begin(), findings.end(),
                  [](const Finding& finding) { return finding.severity == Severity::Warning; });
  return HasErrors(findings) || warnings_fail || reported ? kExitProblems : kExitOk;
}

}  // namespace velk::cli

// velk-cli check: the catalogue checker, for catalogue authors.
#include <algorithm>
#include <optional>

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

// The folder of the books, as the user named it: --folder, or the folder of the book files
// given (empty for the current folder, so that their names stay as typed), or the program
// folder.
struct BookFolder {
  std::filesystem::path named;
  std::filesystem::path Path() const { return named.empty() ? "." : named; }
};

// The book files given, each a "*.dat" file of one folder; their names within it go to
// files. Nothing after a message when one is not.
std::optional<BookFolder> FolderOfBooks(const CommandLine& command_line, std::vector<std::string>& files,
                                        std::ostream& err, bool& reported) {
  if (command_line.positional.empty()) return BookFolder{ProgramFolder(command_line, err, reported)};
  const std::string* folder_option = command_line.Last("--folder");
  BookFolder folder{folder_option ? std::filesystem::path(*folder_option)
                                  : std::filesystem::path(command_line.positional.front()).parent_path()};
  for (const std::string& given : command_line.positional) {
    const std::filesystem::path file(given);
    std::error_code error;
    if (file.extension() != ".dat" || !std::filesystem::is_regular_file(file, error)) {
      err << EscapeText(given) << " is no book file (NAME.dat)\n";
      return std::nullopt;
    }
    const std::filesystem::path parent = file.parent_path().empty() ? "." : file.parent_path();
    if (!std::filesystem::equivalent(parent, folder.Path(), error)) {
      err << EscapeText(given) << " is not in the folder of the books, " << EscapeText(folder.Path().string())
          << "; the books of one check stand in one folder\n";
      return std::nullopt;
    }
    files.push_back(file.filename().string());
  }
  return folder;
}

std::string Counted(std::size_t count, const std::string& thing) {
  return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

// What was checked and what was found, on one line after the findings.
std::string Summary(const CatalogueChecked& books, std::optional<int> designs,
                    const std::vector<Finding>& findings) {
  auto of = [&findings](Severity severity) {
    return static_cast<std::size_t>(std::count_if(
        findings.begin(), findings.end(), [severity](const Finding& f) { return f.severity == severity; }));
  };
  std::string summary = Counted(static_cast<std::size_t>(books.books), "book") + ", " +
                        Counted(static_cast<std::size_t>(books.records), "record");
  if (designs) summary += ", " + Counted(static_cast<std::size_t>(*designs), "design");
  return summary + ": " + Counted(of(Severity::Error), "error") + ", " +
         Counted(of(Severity::Warning), "warning");
}

}  // namespace

int CheckCommand(const Args& args, std::ostream& out, std::ostream& err) {
  auto command_line =
      ParseCommandLine(args, {"--folder", "--format", "--designs"}, err, {"--update", "--werror", "--all"});
  if (!command_line) return kExitUsage;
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
  BooksToCheck books;
  books.all = command_line->Last("--all") != nullptr;
  const std::optional<BookFolder> folder = FolderOfBooks(*command_line, books.files, err, reported);
  if (!folder) return kExitUsage;
  if (!CheckProgramFolder(folder->Path(), err)) return kExitProblems;
  CatalogueChecked checked = CheckBooks(folder->Path(), books);
  std::vector<Finding>& findings = checked.findings;
  NameFrom(folder->named, findings);
  std::optional<int> designs_checked;
  if (const std::string* designs = command_line->Last("--designs")) {
    DesignsChecked designs_found =
        CheckDesigns(folder->Path(), *designs, update ? ExpectedValues::Update : ExpectedValues::Compare);
    NameFrom(*designs, designs_found.findings);
    // After the books' findings, in the designs' own order: each design's read error
    // before what its .expect compares.
    findings.insert(findings.end(), designs_found.findings.begin(), designs_found.findings.end());
    designs_checked = designs_found.designs;
  }
  if (json) {
    out << FindingsJson(findings);
  } else {
    SourceExcerpts excerpts;
    for (const Finding& finding : findings)
      out << EscapeText(FindingLine(finding)) << '\n' << excerpts.For(finding.place);
    out << Summary(checked, designs_checked, findings) << '\n';
  }
  // A gate that takes warnings as seriously as errors, for authors who keep none.
  const bool warnings_fail =
      command_line->Last("--werror") &&
      std::any_of(findings.begin(), findings.end(),
                  [](const Finding& finding) { return finding.severity == Severity::Warning; });
  return HasErrors(findings) || warnings_fail || reported ? kExitProblems : kExitOk;
}

}  // namespace velk::cli

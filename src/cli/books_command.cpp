// velk-cli books: the book manager without its window. New book files are registered as
// opening the dialog does, the named books move between the lists, the choice is
// recorded as OK does, and the master file's book lines are printed as they then stand.
#include <algorithm>

#include "catalogue/book_manager.h"
#include "catalogue/file_bytes.h"
#include "cli/command_line.h"
#include "cli/commands.h"

namespace velk::cli {
namespace {

// The row whose text equals the name exactly, as a list selects by name; -1 for none.
int RowOf(const std::vector<std::string>& rows, const std::string& name) {
  const auto found = std::find(rows.begin(), rows.end(), name);
  return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

// Selects each named row and moves it to the other list; false after a message when a
// name is not in the list that it should leave.
bool MoveNamed(BookManager& manager, const std::vector<std::string>& names, bool into_use,
               std::ostream& err) {
  for (const std::string& name : names) {
    const int row = RowOf(into_use ? manager.UnusedRows() : manager.UsedRows(), name);
    if (row < 0) {
      err << "The book " << EscapeText(name)
          << (into_use ? " is not among the unused books\n" : " is not among the books in use\n");
      return false;
    }
    if (into_use) {
      manager.SelectUnused(row);
      manager.AddSelected();
    } else {
      manager.SelectUsed(row);
      manager.RemoveSelected();
    }
  }
  return true;
}

void PrintBookLines(const std::vector<BookLine>& lines, bool in_use, std::ostream& out) {
  for (const BookLine& line : lines) {
    if (line.in_use != in_use) continue;
    out << (in_use ? "book-in-use\t" : "book-unused\t") << EscapeText(line.name) << '\n';
  }
}

}  // namespace

int BooksCommand(const Args& args, std::ostream& out, std::ostream& err) {
  auto command_line = ParseCommandLine(args, {"--folder", "--use", "--unuse"}, err);
  if (!command_line || !command_line->positional.empty()) return kExitUsage;

  Catalogue catalogue;
  bool reported = false;
  catalogue.ProgramFolder = ProgramFolder(*command_line, err, reported);
  if (!CheckProgramFolder(catalogue.ProgramFolder, err)) return kExitProblems;
  const ShowMessage to_err = [&](const std::string& text) {
    err << EscapeText(text) << '\n';
    reported = true;
  };
  // The catalogue as start-up loads it tells which book files are new.
  CatalogueLoader(catalogue, to_err).LoadCatalogue(kMasterBook);
  BookManager manager(catalogue, to_err);
  manager.Open();
  if (!MoveNamed(manager, command_line->All("--use"), true, err) ||
      !MoveNamed(manager, command_line->All("--unuse"), false, err)) {
    return kExitProblems;
  }
  manager.Ok();

  std::string failure;
  const auto master = ReadFileBytes(BookFile(catalogue.ProgramFolder, kMasterBook), failure);
  if (!master) {
    err << EscapeText(failure) << '\n';
    return kExitProblems;
  }
  const std::vector<BookLine> lines = ReadBookLines(*master);
  PrintBookLines(lines, true, out);
  PrintBookLines(lines, false, out);
  return reported ? kExitProblems : kExitOk;
}

}  // namespace velk::cli

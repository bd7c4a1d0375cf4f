#include "catalogue/book_manager.h"

#include <algorithm>
#include <fstream>

#include "catalogue/field_reader.h"
#include "catalogue/file_bytes.h"

namespace velk {
namespace {

constexpr std::string_view kBookExtension = ".dat";

bool IsBookKind(char kind) { return kind == 'B' || kind == '0' || kind == 'b'; }

// A name that the master file can hold in its quoted book line and that names a file
// inside the program folder.
bool IsRecordableBookName(std::string_view name) {
  return !name.empty() && name.find('"') == std::string_view::npos && IsSafeBookName(name);
}

bool HasBookFile(const std::filesystem::path& folder, std::string_view name) {
  std::error_code error;
  return IsRecordableBookName(name) && std::filesystem::is_regular_file(BookFile(folder, name), error);
}

// Each line of a catalogue file with the offset where it starts. A line runs to its
// line feed; a carriage return ends what it says.
template <class Visit>
void ForEachLine(std::string_view text, Visit visit) {
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    visit(start, line.substr(0, line.find('\r')));
    start = end + 1;
  }
}

// The names of the book files in the folder, the master file left out. The folder's
// own order differs between systems; sorted, every opening registers in the same order.
std::vector<std::string> BookFileNames(const std::filesystem::path& folder) {
  const std::string master_file = std::string(kMasterBook) + std::string(kBookExtension);
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string file = entry->path().filename().string();
    if (file == master_file || !file.ends_with(kBookExtension)) continue;
    std::string name = file.substr(0, file.size() - kBookExtension.size());
    std::error_code ignored;
    if (IsRecordableBookName(name) && entry->is_regular_file(ignored)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The three lines that make a new book file known to the master file as an unused book.
std::string RegistrationLines(std::string_view name, std::string_view book_text) {
  const std::string_view first_line = book_text.substr(0, book_text.find_first_of("\r\n"));
  return "\r\n#" + std::string(first_line) + "\r\nb,\"" + std::string(name) + "\"\r\n";
}

void InsertSorted(std::vector<std::string>& rows, const std::string& row) {
  rows.insert(std::upper_bound(rows.begin(), rows.end(), row, SortsBeforeFolded), row);
}

std::vector<std::string> SortedRows(const KeyedCollection<std::string>& books) {
  std::vector<std::string> rows;
  for (const auto& book : books) rows.push_back(book.item);
  std::sort(rows.begin(), rows.end(), SortsBeforeFolded);
  return rows;
}

void MoveSelectedRow(std::vector<std::string>& from, int& from_selected, std::vector<std::string>& to,
                     int& to_selected) {
  // With rows but none selected there is nothing the user meant to move: no empty row
  // goes to the other list.
  if (from_selected < 0 || from_selected >= static_cast<int>(from.size())) return;
  InsertSorted(to, from[static_cast<std::size_t>(from_selected)]);
  from.erase(from.begin() + from_selected);
  from_selected = -1;
  to_selected = static_cast<int>(to.size()) - 1;
}

// The book of a line as the record of the choice reads it, by position: the kind
// character, one separator, one opening double quote, then the name up to the next
// double quote or, without one, up to the line's end.
std::string_view NameByPosition(std::string_view line) {
  if (line.size() < 3) return {};
  const std::string_view rest = line.substr(3);
  return rest.substr(0, rest.find('"'));
}

}  // namespace

std::vector<BookLine> ReadBookLines(std::string_view master) {
  std::vector<BookLine> lines;
  ForEachLine(master, [&](std::size_t, std::string_view line) {
    if (line.empty() || !IsBookKind(line[0])) return;
    FieldReader field(line.size() > 2 ? line.substr(2) : std::string_view());
    if (auto name = field.ReadField()) lines.push_back(BookLine{line[0] != 'b', std::string(*name)});
  });
  return lines;
}

BookManager::BookManager(Catalogue& catalogue, ShowMessage show_message)
    : catalogue_(catalogue), show_message_(std::move(show_message)) {}

std::filesystem::path BookManager::MasterFile() const {
  return BookFile(catalogue_.ProgramFolder, kMasterBook);
}

void BookManager::Open() {
  RegisterNewBooks();
  FillLists();
}

void BookManager::RegisterNewBooks() {
  // Opened even with nothing to register: a missing master file is created empty.
  std::ofstream master(MasterFile(), std::ios::binary | std::ios::app);
  if (!master) {
    show_message_("Cannot open " + MasterFile().string() +
                  " for writing; new book files are not registered.");
    return;
  }
  for (const std::string& name : BookFileNames(catalogue_.ProgramFolder)) {
    if (catalogue_.BooksInUse.Contains(name) || catalogue_.BooksUnused.Contains(name)) continue;
    std::string failure;
    const auto book_text = ReadFileBytes(BookFile(catalogue_.ProgramFolder, name), failure);
    if (!book_text) {
      show_message_("The book " + name + " is not registered: " + failure);
      continue;
    }
    master << RegistrationLines(name, *book_text);
  }
  master.close();
  if (!master) {
    show_message_("Cannot write " + MasterFile().string() + "; new book files may not be registered.");
  }
}

void BookManager::FillLists() {
  used_rows_.clear();
  unused_rows_.clear();
  selected_used_ = selected_unused_ = -1;
  std::string failure;
  const auto master = ReadFileBytes(MasterFile(), failure);
  if (!master) {
    show_message_("The books cannot be listed: " + failure);
    return;
  }
  // A book named by a book line in use is in use, as loading the catalogue takes it,
  // whatever other lines say; each book is listed once.
  KeyedCollection<std::string> used;
  KeyedCollection<std::string> unused;
  const std::vector<BookLine> lines = ReadBookLines(*master);
  for (const BookLine& line : lines) {
    if (line.in_use && HasBookFile(catalogue_.ProgramFolder, line.name)) used.Add(line.name, line.name);
  }
  for (const BookLine& line : lines) {
    if (!line.in_use && !used.Contains(line.name) && HasBookFile(catalogue_.ProgramFolder, line.name)) {
      unused.Add(line.name, line.name);
    }
  }
  used_rows_ = SortedRows(used);
  unused_rows_ = SortedRows(unused);
}

void BookManager::AddSelected() {
  MoveSelectedRow(unused_rows_, selected_unused_, used_rows_, selected_used_);
}

void BookManager::RemoveSelected() {
  MoveSelectedRow(used_rows_, selected_used_, unused_rows_, selected_unused_);
}

void BookManager::Ok() {
  catalogue_.BooksInUse.Clear();
  catalogue_.BooksUnused.Clear();
  for (const std::string& row : used_rows_) catalogue_.BooksInUse.Add(row, row);
  RecordChoice();
}

void BookManager::RecordChoice() {
  std::string failure;
  const auto master = ReadFileBytes(MasterFile(), failure);
  if (!master) {
    show_message_("The choice of books is not recorded: " + failure);
    return;
  }
  // Only the kind characters change: the file keeps every other byte and its length.
  std::string marked = *master;
  ForEachLine(*master, [&](std::size_t start, std::string_view line) {
    if (line.empty() || !IsBookKind(line[0])) return;
    marked[start] = catalogue_.BooksInUse.Contains(NameByPosition(line)) ? 'B' : 'b';
  });
  if (marked == *master) return;
  ReplacementFile replacement(MasterFile());
  replacement.Write(marked);
  if (!replacement.Commit()) show_message_("The choice of books is not recorded: " + replacement.Failure());
}

}  // namespace velk

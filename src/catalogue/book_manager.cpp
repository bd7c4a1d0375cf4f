#include "catalogue/book_manager.h"

#include <algorithm>

#include "catalogue/file_bytes.h"
#include "catalogue/record_scanner.h"

namespace velk {
namespace {

constexpr std::string_view kBookExtension = ".dat";

// A name that the master file can hold in its quoted book line and that names a file
// inside the program folder.
bool IsRecordableBookName(std::string_view name) {
  return !name.empty() && name.find('"') == std::string_view::npos && IsSafeBookName(name);
}

bool HasBookFile(const std::filesystem::path& folder, std::string_view name) {
  if (!IsRecordableBookName(name)) return false;
  const std::optional<std::filesystem::path> file = FindBookFile(folder, name);
  std::error_code error;
  return file && std::filesystem::is_regular_file(*file, error);
}

// The books of the folder's book files, the master file left out, in sorted order, so
// that every opening registers in the same order whatever the system's listing.
std::vector<std::string> BookNames(const std::filesystem::path& folder) {
  const std::string master_file = std::string(kMasterBook) + std::string(kBookExtension);
  std::vector<std::string> names;
  for (const std::string& file : BookFileNames(folder)) {
    if (file == master_file) continue;
    std::string name = file.substr(0, file.size() - kBookExtension.size());
    std::error_code error;
    if (IsRecordableBookName(name) && std::filesystem::is_regular_file(folder / file, error)) {
      names.push_back(std::move(name));
    }
  }
  return names;
}

// The three lines that make a new book file known to the master file as an unused book.
std::string RegistrationLines(std::string_view name, std::string_view book_text) {
  const std::string_view first_line = book_text.substr(0, book_text.find_first_of("\r\n"));
  return "\r\n#" + std::string(first_line) + "\r\nb,\"" + std::string(name) + "\"\r\n";
}

// Whether the file ends inside a double-quoted field, which would take in whatever is
// appended after it.
bool EndsInsideQuote(std::string_view master) {
  RecordScanner records(master);
  while (const std::optional<RecordKind> kind = records.Next()) {
    if (!records.SkipRecord(*kind)) break;
  }
  return records.Fields().QuoteLeftOpen();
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
std::string_view NameByPosition(std::string_view master, std::size_t line_start) {
  std::string_view line = master.substr(line_start);
  line = line.substr(0, line.find_first_of("\r\n"));
  if (line.size() < 3) return {};
  const std::string_view rest = line.substr(3);
  return rest.substr(0, rest.find('"'));
}

}  // namespace

std::vector<BookLine> ReadBookLines(std::string_view master) {
  std::vector<BookLine> lines;
  RecordScanner records(master);
  while (const std::optional<RecordKind> kind = records.Next()) {
    if (*kind != RecordKind::Book && *kind != RecordKind::UnusedBook) {
      if (!records.SkipRecord(*kind)) break;
      continue;
    }
    const std::optional<std::string_view> name = records.Fields().ReadField();
    if (!name) break;
    records.EndRecord();
    lines.push_back(BookLine{*kind == RecordKind::Book, std::string(*name), records.RecordStart()});
  }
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
  // A missing master file is created, empty when there is nothing to register.
  std::error_code error;
  const bool exists = std::filesystem::exists(std::filesystem::symlink_status(MasterFile(), error));
  std::string master;
  if (exists) {
    std::string failure;
    auto content = ReadFileBytes(MasterFile(), failure);
    if (!content) {
      show_message_("New book files are not registered: " + failure);
      return;
    }
    master = std::move(*content);
  }
  // The new master file is put in place whole, so that a full disk cannot cut a line.
  const std::size_t known_length = master.size();
  for (const std::string& name : BookNames(catalogue_.ProgramFolder)) {
    if (catalogue_.BooksInUse.Contains(name) || catalogue_.BooksUnused.Contains(name)) continue;
    std::string failure;
    const auto book_text = ReadFileBytes(BookFile(catalogue_.ProgramFolder, name), failure);
    if (!book_text) {
      show_message_("The book " + name + " is not registered: " + failure);
      continue;
    }
    master += RegistrationLines(name, *book_text);
  }
  if (exists && master.size() == known_length) return;
  // Closing a quote that the file left open keeps the new lines out of that field; the
  // field itself was no book name before and is none after.
  if (EndsInsideQuote(std::string_view(master).substr(0, known_length))) master.insert(known_length, "\"");
  std::string failure;
  if (!ReplaceFileBytes(MasterFile(), master, failure)) {
    show_message_("New book files are not registered: " + failure);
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
  for (const BookLine& line : ReadBookLines(*master)) {
    marked[line.start] = catalogue_.BooksInUse.Contains(NameByPosition(*master, line.start)) ? 'B' : 'b';
  }
  if (marked == *master) return;
  if (!ReplaceFileBytes(MasterFile(), marked, failure)) {
    show_message_("The choice of books is not recorded: " + failure);
  }
}

}  // namespace velk

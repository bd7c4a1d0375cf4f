// The book manager's logic: it registers new book files in the master file, shows the
// books in use and the unused ones, and records the user's choice by rewriting the
// kind characters of the master file's book lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"

namespace velk {

class BookManager {
 public:
  BookManager(Catalogue& catalogue, ShowMessage show_message);

  // The dialog's opening: registers every "*.dat" file of the program folder that the
  // catalogue does not know in the master file, then fills both lists from it.
  void Open();

  // Both lists keep their rows sorted alphabetically without regard to case.
  const std::vector<std::string>& UnusedRows() const { return unused_rows_; }
  const std::vector<std::string>& UsedRows() const { return used_rows_; }
  int SelectedUnused() const { return selected_unused_; }
  int SelectedUsed() const { return selected_used_; }
  void SelectUnused(int row) { selected_unused_ = row; }
  void SelectUsed(int row) { selected_used_ = row; }

  // ">>" and a double click in the unused list; "<<" and a double click in the used list.
  // With no row selected they move nothing.
  void AddSelected();
  void RemoveSelected();
  // Records the choice in the master file; Cancel records nothing.
  void Ok();

 private:
  std::filesystem::path MasterFile() const;
  void RegisterNewBooks();
  void FillLists();
  void RecordChoice();

  Catalogue& catalogue_;
  ShowMessage show_message_;
  std::vector<std::string> unused_rows_;
  std::vector<std::string> used_rows_;
  int selected_unused_ = -1;
  int selected_used_ = -1;
};

// A book line of the master file as the lists read it: the name is the field after the
// kind character and its separator.
struct BookLine {
  bool in_use = false;  // "B" or "0"; "b" is unused
  std::string name;
  std::size_t start = 0;  // where its kind character stands
};

// The master file's book lines in the order in which they stand, as the loader finds
// its records.
std::vector<BookLine> ReadBookLines(std::string_view master);

}  // namespace velk

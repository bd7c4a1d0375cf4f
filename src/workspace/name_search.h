// Narrowing a list by what the user types into its search field: the rows whose names
// contain the search text, letter case ignored, in the order the list shows them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velk {

// A text as the window shows it, with letter case folded: file text is read as UTF-8
// when it is valid UTF-8 and as Windows-1252 otherwise, and the Latin, Greek and
// Cyrillic capitals become their small letters. The result is UTF-8, so that a folded
// search text is found in a folded name by plain byte search.
std::string FoldForSearch(std::string_view text);

// The rows that a list's filters passed, each kept with its folded form, so that each
// key typed into the search field costs one pass of byte searches and no sorting.
class SearchableRows {
 public:
  // Takes the passing names in catalogue order and keeps them in the list's sorted
  // order (alphabetical without regard to case; equal names keep their order).
  void Reset(std::vector<std::string> names);
  // Puts the names that contain search (all of them for an empty search) into rows,
  // writing over the strings rows holds, so that a keystroke allocates little.
  void Matching(std::string_view search, std::vector<std::string>& rows) const;

 private:
  struct Row {
    std::string name;
    std::string folded;
  };
  std::vector<Row> rows_;
};

}  // namespace velk

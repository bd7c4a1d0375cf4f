// What the catalogue checker finds: a place in a book, how grave it is, and why. The
// loader, the static checks of the scripts and the trials of each modification all
// report in this one form, which the companion tool prints as compilers do.
#pragma once

#include <compare>
#include <string>
#include <string_view>
#include <vector>

namespace velk {

enum class Severity { Error, Warning, Note };

std::string_view SeverityName(Severity severity);

// A place in a book's file; 0 stands for a line or column that cannot be known.
struct SourcePlace {
  std::string file;  // the file's name, "Core.dat"
  int line = 0;
  int column = 0;

  friend auto operator<=>(const SourcePlace&, const SourcePlace&) = default;
};

struct Finding {
  SourcePlace place;
  Severity severity = Severity::Error;
  std::string reason;

  friend auto operator<=>(const Finding&, const Finding&) = default;
};

// Sorted by file, line and column, each finding once.
void SortFindings(std::vector<Finding>& findings);
bool HasErrors(const std::vector<Finding>& findings);

// FILE:LINE:COLUMN: SEVERITY: REASON, without the column (or line) that is not known,
// and without a place at all for a finding of no book.
std::string FindingLine(const Finding& finding);
// A JSON array of objects {"file", "line", "column", "severity", "reason"}, a place
// that is not known as null.
std::string FindingsJson(const std::vector<Finding>& findings);

// The place of the character at offset within a text that begins at start: a script's
// failing token inside the field that holds the script.
SourcePlace PlaceWithin(const SourcePlace& start, std::string_view text, std::size_t offset);

}  // namespace velk

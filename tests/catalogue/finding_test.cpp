// Findings as the companion tool prints them: compiler lines and a JSON array.
#include "catalogue/finding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velk {
namespace {

TEST(Finding, LinesNameTheKnownPartsOfTheirPlace) {
  EXPECT_EQ(FindingLine({{"Core.dat", 4, 17}, Severity::Error, "division by zero"}),
            "Core.dat:4:17: error: division by zero");
  // A column of 0 means unknown and drops out of the line; a line of 0 takes the column with it,
  // and an empty place leaves no prefix at all.
  EXPECT_EQ(FindingLine({{"Core.dat", 4, 0}, Severity::Note, "dropped"}), "Core.dat:4: note: dropped");
  EXPECT_EQ(FindingLine({{"Velk.dat", 0, 0}, Severity::Warning, "No chasses found."}),
            "Velk.dat: warning: No chasses found.");
  EXPECT_EQ(FindingLine({{}, Severity::Warning, "no place"}), "warning: no place");
}

// The two equal B.dat findings become one, so four entries leave three. Lines compare as numbers:
// 9 comes before 10, which an order by text would reverse.
TEST(Finding, SortedByFileAndLineEachOnce) {
  std::vector<Finding> findings = {
      {{"B.dat", 2, 0}, Severity::Error, "x"},
      {{"A.dat", 10, 3}, Severity::Warning, "y"},
      {{"A.dat", 9, 0}, Severity::Note, "z"},
      {{"B.dat", 2, 0}, Severity::Error, "x"},
  };
  SortFindings(findings);
  ASSERT_EQ(findings.size(), 3u);
  EXPECT_EQ(findings[0].place.line, 9);
  EXPECT_EQ(findings[1].place.line, 10);
  EXPECT_EQ(findings[2].place.file, "B.dat");
  EXPECT_TRUE(HasErrors(findings));
  // After sorting, the last entry is the only error; the note and the warning left behind do not
  // count as errors.
  findings.pop_back();
  EXPECT_FALSE(HasErrors(findings));
}

TEST(Finding, JsonEscapesTextsAndReadsOtherBytesAsWindows1252) {
  EXPECT_EQ(FindingsJson({}), "[]\n");
  // The lone byte E9 is not valid UTF-8, so it is read as Windows-1252 and written as the two
  // bytes C3 A9. The unknown column 0 becomes null.
  EXPECT_EQ(FindingsJson({{{"A.dat", 3, 0}, Severity::Error, "say \"hi\"\t\\ \x01 caf\xe9"}}),
            "[\n  {\"file\": \"A.dat\", \"line\": 3, \"column\": null, \"severity\": \"error\", \"reason\": "
            "\"say \\\"hi\\\"\\t\\\\ \\u0001 caf\xc3\xa9\"}\n]\n");
  // UTF-8 stays as it is.
  EXPECT_EQ(FindingsJson({{{}, Severity::Note, "caf\xc3\xa9"}}),
            "[\n  {\"file\": null, \"line\": null, \"column\": null, \"severity\": \"note\", \"reason\": "
            "\"caf\xc3\xa9\"}\n]\n");
  // What only looks like UTF-8 is not: an overlong form, a surrogate, a code point past
  // U+10FFFF. Copied raw they would make the whole output invalid.
  const struct {
    const char* reason;
    const char* json;
  } cases[] = {
      {"\xc0\xaf", "\xc3\x80\xc2\xaf"},
      {"\xed\xa0\x80", "\xc3\xad\xc2\xa0\xe2\x82\xac"},
      {"\xf4\x90\x80\x80", "\xc3\xb4\xc2\x90\xe2\x82\xac\xe2\x82\xac"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindingsJson({{{}, Severity::Note, c.reason}}),
              "[\n  {\"file\": null, \"line\": null, \"column\": null, \"severity\": \"note\", \"reason\": \"" +
                  std::string(c.json) + "\"}\n]\n")
        << c.reason;
  }
}

TEST(Finding, PlacesWithinAFieldFollowItsLines) {
  const SourcePlace start{"A.dat", 5, 40};
  // No line break comes before offset 12, so the column just moves on: 40 + 12 = 52.
  EXPECT_EQ(PlaceWithin(start, "Cost = Cost +", 12), (SourcePlace{"A.dat", 5, 52}));
  // Offset 4 is past the break at offset 1. The line goes up to 6 and the column counts afresh
  // from 1, so the start column 40 no longer matters: 4 - 2 + 1 = 3.
  EXPECT_EQ(PlaceWithin(start, "a\nbc = 1", 4), (SourcePlace{"A.dat", 6, 3}));
  // An unknown line stays unknown whatever the offset.
  EXPECT_EQ(PlaceWithin({"A.dat", 0, 0}, "x", 1), (SourcePlace{"A.dat", 0, 0}));
}

}  // namespace
}  // namespace velk

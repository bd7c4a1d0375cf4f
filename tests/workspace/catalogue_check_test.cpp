// The catalogue checker as a whole: what the loader tells it and what the trials find,
// each finding once at its place.
#include "workspace/catalogue_check.h"

#include <gtest/gtest.h>

#include <stop_token>
#include <string>
#include <utility>
#include <vector>

#include "support/test_folder.h"

namespace velk {
namespace {

// Renders each finding as its printed line and keeps the order it was given, so one comparison
// covers the wording, the place, the number and the order of the findings.
std::vector<std::string> Lines(const std::vector<Finding>& findings) {
  std::vector<std::string> lines;
  for (const Finding& finding : findings) lines.push_back(FindingLine(finding));
  return lines;
}

// The first field after the kind letter is the chassis the engine belongs to, so this record is
// sound only when a chassis 'X' was read before it. Both records end with a newline, so a test can
// string them together in the order it needs and each takes one line of the book.
constexpr const char* kEngineOfX = "E,\"X\",\"Turbo\",1,1,1,1,1,1,1,1,1,1,1\n";
// Field numbers in the messages do not count the kind letter: here the first 1 is field 1, 'X' is
// field 2 and the closing 1 is field 17, the Cost.
constexpr const char* kChassisX = "C,1,\"X\",1,1,1,1,10,20,1,-1,1,\"\",\"\",0,\"\",\"\",1\n";

TEST(CatalogueCheck, ABookReadAgainIsNoSecondDefinitionAndItsFailureIsToldOnce) {
  test::TestFolder folder;
  folder.Write("Velk.dat", "B,\"A\"\nB,\"B\"\nB,\"A\"\nB,\"A\"\n");
  folder.Write("A.dat", std::string(kEngineOfX) + "M,1,\"Spoiler\",1,1,0,\"\",\"\",\"Cost = Cost + 1\"\n");
  folder.Write("B.dat", kChassisX);
  // The place 1:4 is a line and a column, both counted from 1: E, comma, opening quote, then the X
  // itself. The message names no later line for the chassis, unlike the Parts.dat row below, where
  // the chassis follows in the same book.
  EXPECT_EQ(
      Lines(CheckCatalogue(folder.Path())),
      std::vector<std::string>{
          "A.dat:1:4: error: the engine 'Turbo' names the chassis 'X', which is not defined before it; "
          "line 2 was not read: 1 record"});
}

TEST(CatalogueCheck, AFailureOnEveryChassisIsOneFindingAtTheFailingToken) {
  test::TestFolder folder;
  // The first statement of the effect is sound and only the second multiplies by a text. Both
  // chassis have an engine, and the modification fails on each of them.
  folder.Write("Velk.dat",
               std::string(kChassisX) + kEngineOfX +
                   "C,1,\"Y\",1,1,1,1,10,20,1,-1,1,\"\",\"\",0,\"\",\"\",1\n"
                   "E,\"Y\",\"Jet\",1,1,1,1,1,1,1,1,1,1,1\n"
                   "M,1,\"Joiner\",1,1,0,\"\",\"Level < 3\",\"Cost = Cost + 1;Cost = Cost * 'x'\"\n");
  // The two failures share one finding that names both chassis. Column 64 is the * sign: the
  // effect's text begins at column 36, its first statement takes 15 characters and the semicolon
  // one, so the second begins at column 52 and the * is its 13th character.
  EXPECT_EQ(Lines(CheckCatalogue(folder.Path())),
            std::vector<std::string>{
                "Velk.dat:5:64: error: modification 'Joiner' on chassis 'X' and 'Y': Error in "
                "statement 'Cost = Cost * 'x'': the text 'x' stands where a number is needed"});
}

// The program closing stops a check: what the loading found stays, the trials end.
TEST(CatalogueCheck, AStopRequestedEndsTheTrials) {
  test::TestFolder folder;
  // The engine's speed is typed with the letter O, which the loading reports; the modification's
  // effect fails only when it is tried on a chassis. One catalogue thus gives a finding from each
  // stage.
  folder.Write("Velk.dat", std::string(kChassisX) + "E,\"X\",\"Turbo\",1O,1,1,1,1,1,1,1,1,1,1\n" +
                               "M,1,\"Joiner\",1,1,0,\"\",\"Level < 3\",\"Cost = Cost * 'x'\"\n");
  const std::vector<std::string> load_finding{
      "Velk.dat:2:15: warning: Speed, engine field 3, holds '1O', which is not a number; it reads as 1"};
  std::vector<std::string> everything = load_finding;
  everything.push_back(
      "Velk.dat:3:48: error: modification 'Joiner' on chassis 'X': Error in statement 'Cost = Cost * 'x'': the "
      "text 'x' stands where a number is needed");
  // The run without a stop comes first to show that the trials do have something to find; without
  // it the shorter list below would prove nothing.
  EXPECT_EQ(Lines(CheckCatalogue(folder.Path())), everything);
  std::stop_source closing;
  // The stop is requested before the check even starts, yet the catalogue is still loaded and the
  // warning from the loading is returned.
  closing.request_stop();
  EXPECT_EQ(Lines(CheckCatalogue(folder.Path(), closing.get_token())), load_finding);
}

// Its limit is empty and its effect raises the cost, so it adds no finding of its own to a book.
constexpr const char* kSpoiler = "M,1,\"Spoiler\",1,1,0,\"\",\"\",\"Cost = Cost + 1\"\n";

// Each row a mistake an author makes in a small book, with every line the check prints
// for it; the rest of each catalogue is sound.
TEST(CatalogueCheck, EachMistakeInABookIsToldAtItsPlace) {
  using Files = std::vector<std::pair<std::string, std::string>>;
  const std::string sound = std::string(kChassisX) + kEngineOfX + kSpoiler;
  // A column in a place points at the character to look at: 3:45 is the first extra field, 4:24
  // the quote that nothing closes, 4:22 the first character of the limit inside its quotes. A line
  // without a column concerns the record as a whole, as with a missing field or a priority of 0.
  const struct {
    const char* mistake;
    // File names with their contents. The check starts from Velk.dat and reaches the other books
    // through its B lines.
    Files files;
    // The complete list in printed order; an empty one claims that the checker stays silent. In
    // the row with an engine before its chassis, the records after the failure count as unread,
    // yet a bad number among them is still reported.
    std::vector<std::string> findings;
  } cases[] = {
      {"an extra field after a modification's last",
       {{"Velk.dat", std::string(kChassisX) + kEngineOfX + "M,1,\"Spoiler\",1,1,0,\"\",\"\",\"Cost = Cost + 1\",1\n"}},
       {"Velk.dat:3:45: warning: the record ends with expr, modification field 8: 1 more field on its line is "
        "passed over"}},
      {"a stray field after a chassis",
       {{"Velk.dat", "C,1,\"X\",1,1,1,1,10,20,1,-1,1,\"\",\"\",0,\"\",\"\",1,2,\"3\"\n" + std::string(kEngineOfX) +
                         kSpoiler}},
       {"Velk.dat:1:46: warning: the record ends with Cost, chassis field 17: 2 more fields on its line are "
        "passed over"}},
      {"a missing field",
       {{"Velk.dat", "C,1,\"X\",1,1,1,1,10,20,1,-1\n1,\"\",\"\",0,\"\",\"\",1\n" + std::string(kEngineOfX) + kSpoiler}},
       {"Velk.dat:1: warning: the line ends before Sensor, chassis field 11, which is taken from line 2"}},
      {"a wrong kind character",
       {{"Velk.dat", sound + "m,1,\"Wing\",1,1,0,\"\",\"\",\"Cost = Cost + 2\"\nX,\"Cross\"\n   \n"}},
       {"Velk.dat:4:1: warning: a line that begins with 'm' is no record and is passed over; did you mean 'M'?",
        "Velk.dat:5:1: warning: a line that begins with 'X' is no record and is passed over; records begin with "
        "B, b, C, E or M (or 0 to 3), comments with #"}},
      {"a book line whose file is missing",
       {{"Velk.dat", "B,\"Extras\"\nB,\"Extra\"\n"}, {"Extra.dat", sound}},
       {"Velk.dat:1:4: warning: the book 'Extras' has no file 'Extras.dat' in the program folder and is not "
        "read; did you mean 'Extra'?"}},
      {"an unclosed quote",
       {{"Velk.dat", std::string(kChassisX) + kEngineOfX + "M,1,\"Spoiler,1,1,0,\"\",\"\",\"Cost = Cost + 1\"\n" +
                         "M,1,\"Wing\",1,1,0,\"\",\"\",\"Cost = Cost + 2\"\n"}},
       {"Velk.dat:3:5: warning: the text opened by this double quote runs across fields; the record runs on to "
        "line 4: missing closing quote?"}},
      {"a quote that nothing closes",
       {{"Velk.dat", sound + "M,1,\"Wing\",1,1,0,\"\",\"\",\"Cost = Cost + 2\n"}},
       {"Velk.dat:4:24: warning: the text opened by this double quote is never closed: missing closing quote?"}},
      {"an engine before its chassis",
       {{"Velk.dat", "B,\"Parts\"\n" + sound},
        {"Parts.dat", std::string(kEngineOfX) + kChassisX + "E,\"X\",\"Fan\",1O,1,1,1,1,1,1,1,1,1,1\n" +
                          "M,1,\"Wing\",1,1,0,\"\",\"\",\"Cost = Cost + 2\"\n"}},
       {"Parts.dat:1:4: error: the engine 'Turbo' names the chassis 'X', which is not defined before it but at "
        "line 2; lines 2\u20134 were not read: 3 records",
        "Parts.dat:3:13: warning: Speed, engine field 3, holds '1O', which is not a number; it reads as 1"}},
      {"a book named in another letter case than its file",
       {{"Velk.dat", "B,\"EXTRA\"\n"}, {"Extra.dat", sound}},
       {"Velk.dat:1:4: note: the book 'EXTRA' is read from 'Extra.dat', whose name differs in letter case"}},
      {"two book files whose names differ only in case",
       {{"Velk.dat", "B,\"Extra\"\n"}, {"Extra.dat", sound}, {"EXTRA.dat", "# another\n"}},
       {"Extra.dat: warning: 'EXTRA.dat' and 'Extra.dat' differ only in letter case: where case is ignored "
        "they are one file"}},
      {"a priority of 0",
       {{"Velk.dat", std::string(kChassisX) + kEngineOfX + "M,1,\"Spoiler\",0,1,0,\"\",\"\",\"Cost = Cost + 1\"\n"}},
       {"Velk.dat:3: error: modification 'Spoiler' has the priority 0, below 1: it is never applied, and a "
        "design that chooses it stops at every recalculation"}},
      {"a limit met on no chassis",
       {{"Velk.dat", sound + "M,1,\"Wing\",1,1,2,\"\",\"c.Body > 5\",\"Cost = Cost + Level\"\n"}},
       {"Velk.dat:4:22: warning: modification 'Wing' meets its limit on no chassis at its starting level 2"}},
      {"an effect that changes nothing",
       {{"Velk.dat", sound + "M,1,\"Wing\",1,1,0,\"\",\"Cost > 0\",\"Armour + 1\"\n"}},
       {"Velk.dat:4:33: warning: the effect of modification 'Wing' changes no value, cost or markup on any "
        "chassis at its starting level 0"}},
      // What another modification sets or another level may meet the limit or make the
      // effect count, and a record written shows at the next recalculation: the trials of
      // one alone do not judge these.
      {"scripts that reach what a trial alone does not show",
       {{"Velk.dat", sound + "M,1,\"Wing\",1,1,0,\"\",\"g.wings > 0\",\"Cost = Cost + g.wings\"\n" +
                         "M,1,\"Fin\",1,1,0,\"\",\"Level < 3\",\"Cost = Cost + 2 * Level\"\n" +
                         "M,1,\"Tail\",1,1,1,\"\",\"Level < 3\",\"g.wings = Level\"\n" +
                         "M,1,\"Keel\",1,1,0,\"\",\"Cost > 0\",\"c.CF = 0\"\n"}},
       {}},
      {"a word in a number field, named with its record's kind and its place",
       {{"Velk.dat", std::string(kChassisX) + "E,\"X\",\"Turbo\",1,fast,1,1,1,1,1,1,1,1,1\n" + kSpoiler}},
       {"Velk.dat:2:17: warning: SpeedMax, engine field 4, holds 'fast', which is not a number; it reads "
        "as 0"}},
      {"two dots inside a book name", {{"Velk.dat", "B,\"Vol..2\"\n"}, {"Vol..2.dat", sound}}, {}},
      {"a book named '..'",
       {{"Velk.dat", "B,\"..\"\n" + sound}},
       {"Velk.dat:1:4: error: The book name '..' is not a file name in the program folder; the book is not "
        "read."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mistake);
    // A new folder for each row, so that no book written for one row can be found by the next.
    test::TestFolder folder;
    for (const auto& [name, lines] : c.files) folder.Write(name, lines);
    // The lists are compared whole, so an additional finding fails the row just as a missing one
    // does.
    EXPECT_EQ(Lines(CheckCatalogue(folder.Path())), c.findings);
  }
}

}  // namespace
}  // namespace velk

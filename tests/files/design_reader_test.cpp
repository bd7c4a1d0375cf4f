/*
 * Checks how a design file's text becomes the state of the window: the layout of each format
 * version, the faults that stop a load, the questions about entries the catalogue lacks, and what
 * is selected and chosen afterwards. Most tests build the file as text, load it into a started
 * window and compare controls, chosen modifications and messages. The window keeps its state from
 * one load to the next, so cases that must not affect each other start a new one, and messages are
 * cleared where they are counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design_fixture.h"
#include "workspace/resolve_reference.h"

namespace velk::test {
namespace {

// A version 1.40 design around the given chassis, engine and modification lines.
std::string Design140(const std::string& chassis, const std::string& engine, const std::string& mods = "") {
  return "\"Velk v1.40\"\n\"Test\"\n" + chassis + "\n" + engine + "\n\"s\"\n\"e\"\n0,0,0,0,0\n" + mods;
}
const std::string kSedan = "\"Core\",\"Sedan\"";
const std::string kGasoline = "\"Core\",\"Gasoline\"";

bool EndsWith(const std::string& text, const std::string& end) {
  // The size is compared first, because the unsigned subtraction would wrap for a shorter text and
  // compare would throw on the position.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Gives the version test a window in which a field that the file lacks can be told from one that
// it sets. Seating, entry and Luxury hold the user's values before the load, so "bench" or a
// checked Luxury box afterwards shows that the load left them alone.
class DesignReaderTest : public DesignTest {
 protected:
  // A fresh window whose user has typed their own seating and entry and checked Luxury.
  void StartPrepared() {
    Start();
    Type("Seating", "bench");
    Type("Entry", "hatch");
    CheckBox("M_LuxuryC");
    dialogs.messages.clear();
  }
};

// The expected controls show what each version stores, and the recalculated ones show that it
// reached the sums. In the last case the Markup of 5.25 is Luxury's 1.5 times the file's 3.5 for
// M_Special. Only that version names books, so it is the one case with a message about them.
TEST_F(DesignReaderTest, ReadsEveryFormatVersion) {
  const struct {
    const char* file;
    ControlValues design;
    std::vector<std::string> chosen;
    ControlValues recalculated;
    std::vector<std::string> messages;
  } cases[] = {
      // Below 1.2: no multipliers, seating or entry; they stay as the user left them.
      {"v1-1.vlk",
       {{"VName", "Old Hauler"}, {"ChassisList", "Hauler"}, {"EngineList", "Diesel"}, {"Seating", "bench"},
        {"Entry", "hatch"}, {"M_AmbulanceC", "0"}, {"M_NCVC", "0"}, {"M_LuxuryC", "1"}, {"M_Luxury", Local("1.5")}},
       {"Roof Rack 2", "Winch 1"},
       {{"LoadUsed", "20"}, {"Cost", "122"}, {"Markup", Local("1.5")}},
       {}},
      // From 1.2: the multipliers. A number of 0 leaves its box as it was; the bars stay.
      {"v1-2.vlk",
       {{"VName", "Plated Sedan"}, {"ChassisList", "Sedan"}, {"EngineList", "Diesel"}, {"Seating", "bench"},
        {"Entry", "hatch"}, {"M_AmbulanceC", "0"}, {"M_NCVC", "1"}, {"M_NCV", Local("0.5")},
        {"M_NCVscroll", "25"}, {"M_UnusualC", "0"}, {"M_LuxuryC", "1"}, {"M_Luxury", Local("1.8")},
        {"M_SpecialC", "0"}},
       {"Armour Plating 3"},
       {{"Armour", "3"}, {"Cost", "89"}, {"Markup", Local("2.7")}},
       {}},
      // From 1.26: seating and entry.
      {"v1-26.vlk",
       {{"VName", "Fast Skiff"}, {"ChassisList", "Skiff"}, {"EngineList", "Outboard"},
        {"Seating", "helm + 5"}, {"Entry", "open deck"}, {"M_AmbulanceC", "1"}, {"M_NCVC", "0"},
        {"M_UnusualC", "1"}, {"M_Unusual", Local("0.4")}, {"M_LuxuryC", "1"}, {"M_Luxury", Local("1.5")},
        {"M_SpecialC", "0"}},
       {"Turbo 2"},
       {{"Accel", "5"}, {"Cost", "55"}, {"Markup", Local("3.6")}},
       {}},
      // From 1.4: books, each checked against the books in use.
      {"v1-40.vlk",
       {{"VName", "Town Sedan"}, {"ChassisList", "Sedan"}, {"EngineList", "Gasoline"}, {"Seating", "2b + 2b"},
        {"Entry", "2 + 1t"}, {"M_AmbulanceC", "0"}, {"M_NCVC", "0"}, {"M_LuxuryC", "1"},
        {"M_SpecialC", "1"}, {"M_Special", Local("3.5")}},
       {"Turbo 1", "Roof Rack 2", "Roll Cage 0"},
       {{"Accel", "9"}, {"LoadUsed", "20"}, {"Body", "3"}, {"Cost", "80"}, {"Markup", Local("5.25")}},
       {WrapText("The saved file expects the 'Roll Cage' modification to be defined by 'Velk', but the one "
                 "that's loaded is defined by the 'Velk' book",
                 60)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    StartPrepared();
    const DesignFileResult result = Load(DesignFixture(c.file));
    EXPECT_TRUE(result.done) << result.reason;
    EXPECT_EQ(ValuesLike(c.design), c.design);
    EXPECT_EQ(Chosen(), c.chosen);
    EXPECT_EQ(ValuesLike(c.recalculated), c.recalculated);
    EXPECT_EQ(dialogs.messages, c.messages);
  }
}

// The chosen modifications keep the file's order, Turbo, Roof Rack, Roll Cage, while the list
// shows them sorted. A level must therefore be found through its record and not through a row
// number: row 1 is Roof Rack in both, but rows 0 and 2 are swapped.
TEST_F(DesignReaderTest, LevelsGoToTheCatalogueRecordsAndNamesToTheSortedList) {
  ASSERT_TRUE(Load(DesignFixture("v1-40.vlk")).done);
  EXPECT_EQ(Field("Mods").rows, (std::vector<std::string>{"Roll Cage", "Roof Rack", "Turbo"}));
  EXPECT_EQ(LevelOf("Turbo"), 1);
  EXPECT_EQ(LevelOf("Roof Rack"), 2);
  Select("Mods", "Roof Rack");
  EXPECT_EQ(Text("Level"), "2");
}

// The version is compared as a decimal number, so 1.19 lies below 1.2, and 1.26 below 1.3. Reading
// stops at the first character that does not fit: "1.25x" gives 1.25, and "VelkXYZ1.4" has a Z in
// seventh place and gives no number, which counts as below 1.2. "1e3" is read as 1000 and gets the
// newest layout.
TEST_F(DesignReaderTest, TheFormatVersionIsTheNumberFromTheSeventhCharacterOn) {
  const std::string below_1_2 = "\"Test\"\n\"Sedan\"\n\"Gasoline\"\n2,\"Turbo\"\n";
  const std::string from_1_2 = "\"Test\"\n\"Sedan\"\n\"Gasoline\"\n0,0,0,0,0\n2,\"Turbo\"\n";
  const std::string from_1_26 = "\"Test\"\n\"Sedan\"\n\"Gasoline\"\n\"s\"\n\"e\"\n0,0,0,0,0\n2,\"Turbo\"\n";
  const std::string from_1_4 =
      "\"Test\"\n" + kSedan + "\n" + kGasoline + "\n\"s\"\n\"e\"\n0,0,0,0,0\n\"Core\",2,\"Turbo\"\n";
  const struct {
    const char* header;
    const std::string& layout;
  } cases[] = {
      {"Velk", below_1_2},       {"Velk v", below_1_2},      {"Velk v1.19", below_1_2},
      {"Velk v.5", below_1_2},   {"VelkXYZ1.4", below_1_2},  {"Velk v1.2", from_1_2},
      {"Velk v1.25x", from_1_2}, {"Velk v1.26", from_1_26},  {"Velk v1.3", from_1_26},
      {"Velk v1.399", from_1_26}, {"Velk v1.4", from_1_4},   {"Velk v1.40", from_1_4},
      {"Velk v2", from_1_4},     {"Velk v1e3", from_1_4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    Start();
    const DesignFileResult result = LoadText("\"" + std::string(c.header) + "\"\n" + c.layout);
    EXPECT_TRUE(result.done) << result.reason;
    // A version taken for the wrong layout would read the fields out of step, so this one result
    // proves the right layout was chosen.
    EXPECT_EQ(Chosen(), std::vector<std::string>{"Turbo 2"});
  }
}

// The first field must start with "Velk" in exactly that case, with no blank before it. The check
// comes before anything is set, which is why the whole window can be compared and not just a few
// fields.
TEST_F(DesignReaderTest, AFileThatDoesNotBeginWithVelkIsRefusedAndTheWindowIsUnchanged) {
  const std::string refusal = InFolder("design.vlk").string() + " is not a valid Velk file.";
  for (const char* lines :
       {"\"velk v1.40\"\n\"Test\"\n", "\"Design v1.40\"\n", "\" Velk v1.40\"\n", "\"\"\n"}) {
    SCOPED_TRACE(lines);
    const std::vector<std::string> before = WholeWindow();
    dialogs.messages.clear();
    const DesignFileResult result = LoadText(lines);
    EXPECT_FALSE(result.done);
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{refusal});
    EXPECT_EQ(WholeWindow(), before);
  }
}

// A file without a single field is told apart from one whose first field is an empty text: the
// latter, in the test above, is refused as not valid.
TEST_F(DesignReaderTest, AnEmptyFileEndsBeforeItsFirstFieldAndIsToldOnce) {
  const std::vector<std::string> before = WholeWindow();
  const DesignFileResult result = LoadText("");
  EXPECT_FALSE(result.done);
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{InFolder("design.vlk").string() + " is empty."});
  EXPECT_EQ(WholeWindow(), before);
}

TEST_F(DesignReaderTest, AFileThatCannotBeOpenedIsToldOnce) {
  // A folder exists under the given name but has no text to read. On Linux an input stream may
  // open it and fail only when reading, and it must still not be reported as an empty file.
  std::filesystem::create_directory(InFolder("folder.vlk"));
  for (const std::string name : {"missing.vlk", "folder.vlk"}) {
    SCOPED_TRACE(name);
    const std::vector<std::string> before = WholeWindow();
    dialogs.messages.clear();
    const DesignFileResult result = Load(InFolder(name));
    EXPECT_FALSE(result.done);
    EXPECT_EQ(result.reason, InFolder(name).string() + " cannot be opened.");
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{result.reason});
    EXPECT_EQ(WholeWindow(), before);
  }
}

// The window looks complete after such a stop, so the user is told once where and why:
// saved as it stands, the design would replace the whole one in the file.
TEST_F(DesignReaderTest, AnyOtherFaultIsToldOnceKeepingWhatWasRestoredWithoutARecalculation) {
  const std::string v13 = "\"Velk v1.3\"\n\"Half\"\n\"Sedan\"\n\"Gasoline\"\n\"s\"\n\"e\"\n0,0,0,0,0\n";
  const std::string v12 = "\"Velk v1.2\"\n\"Half\"\n\"Sedan\"\n\"Gasoline\"\n";
  // Accel 8 is the Gasoline sedan without modifications, so 8 beside a chosen "Turbo 3" shows that
  // the load stopped before the recalculation. Winch stays chosen as long as the stop comes no
  // later than the multipliers. Once the modifications are being read the old list is gone, so a
  // fault in the first of them leaves it empty.
  const struct {
    std::string lines;
    std::vector<Answer> answers;
    std::string reason_end;
    ControlValues restored;  // Accel shows whether the modifications read so far were applied
    std::vector<std::string> chosen;
    // The Yes case has 2, the message that the book isn't loaded and the question about it. The
    // reason for the stop comes on top, which makes 3 in all.
    std::size_t questions;  // and the resolution's messages before the stop
  } cases[] = {
      {"\"Velk v1.40\"\n\"Half\"\n", {}, "line 3: the file ends before the chassis's book.",
       {{"VName", "Half"}, {"ChassisList", "Hauler"}, {"Accel", "4"}}, {"Winch 1"}, 0},
      {"\"Velk v1.40\"\n\"Half\"\n" + kSedan + "\n\"Core\"\n", {},
       "line 5: the file ends before the engine's name.",
       {{"ChassisList", "Sedan"}, {"EngineList", "Diesel"}, {"Accel", "6"}}, {"Winch 1"}, 0},
      {v12 + "0,abc,0,0,0\n1,\"Turbo\"\n", {},
       "line 5: the M_NCV multiplier holds 'abc', which is not a number.",
       {{"EngineList", "Gasoline"}, {"M_NCVC", "0"}, {"Accel", "8"}}, {"Winch 1"}, 0},
      {v12 + "0,-,0,0,0\n", {}, "line 5: the M_NCV multiplier holds '-', which is not a number.",
       {{"M_NCVC", "0"}}, {"Winch 1"}, 0},
      {v12 + "0,0,1e39,0,0\n", {}, "line 5: the M_Unusual multiplier is too large.",
       {{"M_UnusualC", "0"}}, {"Winch 1"}, 0},
      {v13 + "3,\"Turbo\"\nx,\"Winch\"\n", {},
       "line 9: a modification's level holds 'x', which is not a number.",
       {{"Accel", "8"}}, {"Turbo 3"}, 0},
      {v13 + "40000,\"Turbo\"\n", {}, "line 8: a modification's level lies beyond -32768..32767.",
       {{"Accel", "8"}}, {}, 0},
      // Below 1.4 a modification is taken without asking, and one the catalogue lacks ends the load.
      {v13 + "3,\"Turbo\"\n1,\"Hover Kit\"\n", {}, "line 9: the catalogue has no modification 'Hover Kit'.",
       {{"Accel", "8"}}, {"Turbo 3"}, 0},
      {Design140(kSedan, kGasoline, "\"Core\",3,\"Turbo\"\n\"Core\",1,\"turbo\"\n"), {},
       "line 9: the modification 'turbo' is named twice.", {{"Accel", "8"}}, {"Turbo 3"}, 0},
      // Yes loads a book that does not define the modification after all.
      {Design140(kSedan, kGasoline, "\"Core\",3,\"Turbo\"\n\"Nowhere\",1,\"Gadget\"\n"), {Answer::Yes},
       "line 9: the catalogue has no modification 'Gadget'.", {{"Accel", "8"}}, {"Turbo 3"}, 2},
      {Design140(kSedan, kGasoline, "\"Core\",3\n"), {},
       "line 9: the file ends before a modification's name.",
       {{"Accel", "8"}}, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason_end);
    Start();
    // Gives the window a chosen modification of its own, so a list left alone can be told from one
    // that was emptied.
    AddMod("Winch");
    dialogs.messages.clear();
    dialogs.answers.assign(c.answers.begin(), c.answers.end());
    const DesignFileResult result = LoadText(c.lines);
    EXPECT_FALSE(result.done);
    EXPECT_TRUE(EndsWith(result.reason, c.reason_end)) << result.reason;
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // reason begins with the file's name and "stopped at".
    EXPECT_EQ(result.reason.rfind("Loading " + InFolder("design.vlk").string() + " stopped at ", 0), 0u)
        << result.reason;
    EXPECT_EQ(ValuesLike(c.restored), c.restored);
    EXPECT_EQ(Chosen(), c.chosen);
    // Asserted, because back() on an empty list is undefined.
    ASSERT_EQ(dialogs.messages.size(), c.questions + 1);
    EXPECT_EQ(dialogs.messages.back(), result.reason);
  }
}

TEST_F(DesignReaderTest, ADesignWithoutModificationsEmptiesTheListAndIsRecalculated) {
  AddMod("Turbo");
  Click("LevelUp");
  // Hauler's 4 plus 1 for Turbo. After the load the value must be the sedan's plain 8, with
  // nothing of the old level left in it.
  ASSERT_EQ(Text("Accel"), "5");
  dialogs.messages.clear();
  ASSERT_TRUE(LoadText(Design140(kSedan, kGasoline)).done);
  EXPECT_TRUE(Field("Mods").rows.empty());
  EXPECT_TRUE(window->ChosenMods.Empty());
  EXPECT_EQ(Text("Accel"), "8");
  EXPECT_TRUE(dialogs.messages.empty());
}

// Design files share the catalogue's field reader, in which an empty number field is 0.
TEST_F(DesignReaderTest, AnEmptyNumberFieldReadsAsZero) {
  // Two number fields are empty, the last multiplier and Turbo's level. The Winch line after them
  // shows that an empty field still counts as one field and does not shift those that follow.
  const std::string design = "\"Velk v1.40\"\n\"Test\"\n" + kSedan + "\n" + kGasoline +
                             "\n\"s\"\n\"e\"\n1,0,0,0,\n\"Core\",,\"Turbo\"\n\"Core\",2,\"Winch\"\n";
  const DesignFileResult result = LoadText(design);
  ASSERT_TRUE(result.done) << result.reason;
  EXPECT_EQ(WindowModel::ValueText(Field("M_AmbulanceC")), "1");
  EXPECT_EQ(WindowModel::ValueText(Field("M_SpecialC")), "0");
  EXPECT_EQ(Chosen(), (std::vector<std::string>{"Turbo 0", "Winch 2"}));
}

TEST_F(DesignReaderTest, TheAmbulanceFieldIsAWholeNumber) {
  const struct {
    const char* multipliers;
    const char* checked;
  } cases[] = {{"0.4,0,0,0,0", "0"}, {"0.6,0,0,0,0", "1"}, {"1,0,0,0,0", "1"}, {"-1,0,0,0,0", "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.multipliers);
    // A 0 in the file leaves a box as it was, so the box must not come checked from the case
    // before.
    window->NewDesign();
    ASSERT_TRUE(LoadText("\"Velk v1.40\"\n\"Test\"\n" + kSedan + "\n" + kGasoline + "\n\"s\"\n\"e\"\n" +
                         c.multipliers + "\n")
                    .done);
    EXPECT_EQ(WindowModel::ValueText(Field("M_AmbulanceC")), c.checked);
  }
}

// A name in another case still finds its record, which is why no question is asked, but it selects
// no row. "gasoline" therefore leaves the sedan on Diesel, its first engine, and "sedan" leaves
// the list on Hauler.
TEST_F(DesignReaderTest, ListRowsAreSelectedOnlyByTheirExactNames) {
  const std::string hauler_diesel = "\"Extra\",\"Diesel\"";
  const struct {
    std::string chassis;
    std::string engine;
    const char* book_filter;
    ControlValues selected;
  } cases[] = {
      // Found without regard to case, but not selected: the selection stays as the rebuild left it.
      {"\"Core\",\"sedan\"", hauler_diesel, "All", {{"ChassisList", "Hauler"}, {"EngineList", "Diesel"}}},
      {kSedan, "\"Core\",\"gasoline\"", "All", {{"ChassisList", "Sedan"}, {"EngineList", "Diesel"}}},
      // A chassis that the book filter kept out of the list is shown all the same.
      {kSedan, hauler_diesel, "Extra", {{"ChassisList", "Sedan"}, {"EngineList", "Diesel"}}},
      {kSedan, kGasoline, "Extra", {{"ChassisList", "Sedan"}, {"EngineList", "Gasoline"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chassis + " " + c.engine + " " + c.book_filter);
    Start();
    // Extra does not hold the sedan, so in the last two cases the file's chassis is missing from
    // the list when the load begins.
    Select("ChassisBookFilter", c.book_filter);
    dialogs.messages.clear();
    ASSERT_TRUE(LoadText(Design140(c.chassis, c.engine)).done);
    EXPECT_EQ(ValuesLike(c.selected), c.selected);
    EXPECT_TRUE(dialogs.messages.empty());
  }
}

// Yes loads the missing book, No takes the entry in as a dummy, and Cancel passes it over. One Yes
// is enough for Gyro and Rotor, because Spare is already loaded when the engine is looked up. A
// modification passed over does not end the load: Turbo, on the line after it, is still chosen.
TEST_F(DesignReaderTest, TheAnswersDecideWhatIsSelectedAndChosen) {
  const std::string tank = "\"Nowhere\",\"Tank\"";
  const struct {
    std::string chassis;
    std::string engine;
    std::string mods;
    std::vector<Answer> answers;
    ControlValues selected;
    std::vector<std::string> chosen;
  } cases[] = {
      // The chassis's book is loaded after the list was rebuilt, and the list takes it in.
      {"\"Spare\",\"Gyro\"", "\"Spare\",\"Rotor\"", "", {Answer::Yes},
       {{"ChassisList", "Gyro"}, {"EngineList", "Rotor"}}, {}},
      {tank, "\"Nowhere\",\"Jet\"", "", {Answer::No, Answer::No},
       {{"ChassisList", "Tank"}, {"EngineList", "Jet"}}, {}},
      {kSedan, "\"Spare\",\"Electric\"", "", {Answer::Yes},
       {{"ChassisList", "Sedan"}, {"EngineList", "Electric"}}, {}},
      // Passed over: the first row of its list.
      {tank, "\"Extra\",\"Diesel\"", "", {Answer::Cancel},
       {{"ChassisList", "Hauler"}, {"EngineList", "Diesel"}}, {}},
      {kSedan, "\"Core\",\"Jet\"", "", {Answer::Cancel},
       {{"ChassisList", "Sedan"}, {"EngineList", "Diesel"}}, {}},
      {kSedan, kGasoline, "\"Spare\",1,\"Snorkel\"\n\"Core\",1,\"Snorkel Two\"\n\"Core\",2,\"Turbo\"\n",
       {Answer::Yes, Answer::Cancel}, {{"ChassisList", "Sedan"}, {"EngineList", "Gasoline"}},
       {"Snorkel 1", "Turbo 2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chassis + " " + c.engine);
    Start();
    // Starts from a pair that the Cancel cases do not expect, so Hauler or Diesel afterwards is
    // the first row of a rebuilt list and not a selection left over.
    Select("ChassisList", "Sedan");
    Select("EngineList", "Gasoline");
    dialogs.answers.assign(c.answers.begin(), c.answers.end());
    const DesignFileResult result = LoadText(Design140(c.chassis, c.engine, c.mods));
    EXPECT_TRUE(result.done) << result.reason;
    EXPECT_EQ(ValuesLike(c.selected), c.selected);
    EXPECT_EQ(Chosen(), c.chosen);
    // An empty queue shows that each prepared answer was asked for.
    EXPECT_TRUE(dialogs.answers.empty());
  }
}

// A design naming 1,000 modifications that no book defines asks two questions about
// each, unless the first answer is given for the rest of the file: then neither the
// message nor the question comes again until the next file.
TEST_F(DesignReaderTest, AnAnswerForTheRestOfTheFileAnswersEveryFurtherEntryAtOnce) {
  std::string unknown;
  for (int i = 0; i < 1000; ++i) unknown += "\"Nowhere\",1,\"Gadget " + std::to_string(i) + "\"\n";
  const struct {
    const char* name;
    bool same_for_rest;
    Answer answer;
    std::size_t answers;  // prepared
    // Two for each entry that is asked about, the message and the question: 1000 entries give
    // 2000, and a single answer for the rest of the file gives 2.
    std::size_t shown;    // messages and questions
    std::size_t chosen;
  } cases[] = {
      {"each asked", false, Answer::No, 1000, 2000, 1000},
      {"dummy entries for the rest", true, Answer::No, 1, 2, 1000},
      {"the rest passed over", true, Answer::Cancel, 1, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    dialogs.messages.clear();
    dialogs.same_for_rest_of_file = c.same_for_rest;
    // Fills the queue with that many copies of the one answer.
    dialogs.answers.assign(c.answers, c.answer);
    const DesignFileResult result = LoadText(Design140(kSedan, kGasoline, unknown));
    EXPECT_TRUE(result.done) << result.reason;
    EXPECT_EQ(dialogs.messages.size(), c.shown);
    EXPECT_EQ(Chosen().size(), c.chosen);
    EXPECT_TRUE(dialogs.answers.empty());
    ASSERT_GE(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0],
              WrapText("The 'Nowhere' book that defines the 'Gadget 0' modification isn't loaded!", 60));

    // The next file is asked about again.
    dialogs.messages.clear();
    dialogs.same_for_rest_of_file = false;
    // No answer is queued here, so both entries are passed over, and 2 entries with 2 messages
    // each give the 4. The empty list also shows that the dummies of the first file are gone.
    const DesignFileResult next =
        LoadText(Design140(kSedan, kGasoline, "\"Nowhere\",1,\"Other A\"\n\"Nowhere\",1,\"Other B\"\n"));
    EXPECT_TRUE(next.done) << next.reason;
    EXPECT_EQ(dialogs.messages.size(), 4u);
    EXPECT_TRUE(Chosen().empty());
  }
}

// The saved seating differs from the Skiff's and is kept as the user's own, so it survives the
// change to Sedan. The saved entry matches the chassis's, so no override is kept and the field
// changes to the Sedan's "2 + 1t".
TEST_F(DesignReaderTest, ASavedSeatingOrEntryThatDiffersFromTheChassisStaysTheUsersOwn) {
  ASSERT_TRUE(Load(DesignFixture("v1-26.vlk")).done);
  EXPECT_EQ(window->SeatingOverride, "helm + 5");
  EXPECT_EQ(window->EntryOverride, "");
  Select("ChassisList", "Sedan");
  EXPECT_EQ(Text("Seating"), "helm + 5");
  EXPECT_EQ(Text("Entry"), "2 + 1t");
}

TEST_F(DesignReaderTest, BlankLinesAtTheEndAreNoModificationLines) {
  // Written raw to keep the mixed line ends: an empty CR LF line, one of two blanks and a bare LF.
  // Taken for a modification, any of them would stop the load at a missing field.
  folder.WriteRaw("design.vlk", ReadBytes(DesignFixture("v1-40.vlk")) + "\r\n  \r\n\n");
  const DesignFileResult result = Load(InFolder("design.vlk"));
  EXPECT_TRUE(result.done) << result.reason;
  EXPECT_EQ(Chosen().size(), 3u);
}

}  // namespace
}  // namespace velk::test

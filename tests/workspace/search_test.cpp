// The search fields above the chassis and modification lists: they narrow what the
// kind, category and book filters passed, ignoring letter case, and keep the chosen
// chassis and engine as the filters keep them.
#include <gtest/gtest.h>

#include "workspace/name_search.h"
#include "workspace_fixture.h"

namespace velk::test {
namespace {

using Rows = std::vector<std::string>;

TEST(FoldForSearch, FoldsTheTextAsTheWindowShowsIt) {
  const struct {
    const char* text;
    const char* folded;
  } cases[] = {
      {"Roll CAGE 2", "roll cage 2"},
      {"Caf\xC3\x89", "caf\xC3\xA9"},           // UTF-8 É
      {"Caf\xC9", "caf\xC3\xA9"},               // the same letter from a Windows-1252 file
      {"\x8A" "koda", "\xC5\xA1" "koda"},       // Windows-1252 Š, where Latin-1 has a control
      {"\xD7", "\xC3\x97"},                     // the multiplication sign has no small letter
      {"\xC5\x81\xC3\x93" "D\xC5\xB9", "\xC5\x82\xC3\xB3" "d\xC5\xBA"},  // Ł Ó D Ź
      {"\xCE\x94\xD0\x96\xD0\x81", "\xCE\xB4\xD0\xB6\xD1\x91"},      // Δ Ж Ё
      {"\xC3", "\xC3\xA3"},                     // a cut UTF-8 sequence is Windows-1252 text
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FoldForSearch(c.text), c.folded) << c.text;
}

TEST(SearchableRows, KeepTheListsOrderAndFindTheTextAnywhereInTheName) {
  SearchableRows rows;
  rows.Reset({"zeta Hauler", "Alpha", "hauler", "Beta HAULER", "Caf\xE9"});
  const struct {
    const char* search;
    Rows matching;
  } cases[] = {
      {"", {"Alpha", "Beta HAULER", "Caf\xE9", "hauler", "zeta Hauler"}},
      {"haul", {"Beta HAULER", "hauler", "zeta Hauler"}},
      {"A H", {"Beta HAULER", "zeta Hauler"}},
      {"\xC3\x89", {"Caf\xE9"}},  // typed É finds a Windows-1252 é
      {"xyz", {}},
      {"", {"Alpha", "Beta HAULER", "Caf\xE9", "hauler", "zeta Hauler"}},
  };
  // One buffer through every case, as the window reuses the rows it had.
  Rows shown = {"left over from before"};
  for (const auto& c : cases) {
    rows.Matching(c.search, shown);
    EXPECT_EQ(shown, c.matching) << c.search;
  }
}

class SearchTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    StartWith(ChassisLine("Mule Hauler", 1, -1) + EngineLine("Mule Hauler", "Diesel") +
              EngineLine("Mule Hauler", "Petrol") + ChassisLine("Bike", 17, -1) + EngineLine("Bike", "Petrol") +
              ChassisLine("Road Hauler", 1, -1) + EngineLine("Road Hauler", "Petrol") +
              EngineLine("Road Hauler", "Diesel") + ChassisLine("Sky Hauler", 8, -1) +
              EngineLine("Sky Hauler", "Jet") + ModLine("Armour Plating", 1, "", "", "", "1", 4) +
              ModLine("Roll Cage", 1, "", "", "", "1", 4) + ModLine("Spare Armour", 1, "", "", "", "1", 8) +
              ModLine("Turbo", 1, "", "", "", "1", 2));
  }
  void Search(std::string_view field, const std::string& text) { Model().SetText(Field(field), text); }
};

TEST_F(SearchTest, TypingNarrowsTheChassisListIgnoringCaseTogetherWithTheKindFilter) {
  Search("ChassisSearch", "HAUL");
  EXPECT_EQ(Field("ChassisList").rows, (Rows{"Mule Hauler", "Road Hauler", "Sky Hauler"}));
  Select("ChassisFilter", "Ground vehicles");
  EXPECT_EQ(Field("ChassisList").rows, (Rows{"Mule Hauler", "Road Hauler"}));
  Search("ChassisSearch", "");
  EXPECT_EQ(Field("ChassisList").rows, (Rows{"Bike", "Mule Hauler", "Road Hauler"}));
}

TEST_F(SearchTest, TheChosenChassisAndEngineStayWhileTheyStillPass) {
  Select("ChassisList", "Road Hauler");
  Select("EngineList", "Petrol");
  Search("ChassisSearch", "r");
  EXPECT_EQ(Value("ChassisList"), "Road Hauler");
  EXPECT_EQ(Value("EngineList"), "Petrol");
  EXPECT_EQ(window->CurrentEngine->EngineName, "Petrol");

  // The chosen chassis no longer passes: the first that does is chosen, keeping the
  // engine of the same name.
  Search("ChassisSearch", "mule");
  EXPECT_EQ(Value("ChassisList"), "Mule Hauler");
  EXPECT_EQ(Value("EngineList"), "Petrol");
  EXPECT_EQ(window->CurrentChassis->ChassisName, "Mule Hauler");
}

TEST_F(SearchTest, ASearchThatNothingPassesLeavesTheChosenChassisShowing) {
  Select("ChassisList", "Sky Hauler");
  Search("ChassisSearch", "submarine");
  EXPECT_TRUE(Field("ChassisList").rows.empty());
  EXPECT_EQ(Text("Chassis"), "Sky Hauler");
  EXPECT_EQ(window->CurrentChassis->ChassisName, "Sky Hauler");
  EXPECT_EQ(Field("EngineList").rows, Rows{"Jet"});
}

TEST_F(SearchTest, TypingNarrowsTheModificationListTogetherWithTheCategoryFilter) {
  Search("ModSearch", "armour");
  EXPECT_EQ(Field("ModList").rows, (Rows{"Armour Plating", "Spare Armour"}));
  Select("ModFilter", "Protective Systems");
  EXPECT_EQ(Field("ModList").rows, Rows{"Armour Plating"});
  Select("ModFilter", "Engine Customization");
  EXPECT_EQ(Field("ModList").rows, Rows{});
  Select("ModFilter", "All");
  Select("ModList", "Spare Armour");
  Click("AddModButton");
  EXPECT_EQ(Field("Mods").rows, Rows{"Spare Armour"});
}

TEST_F(SearchTest, EscapeEmptiesTheSearchAndOnlyThenIsTaken) {
  Search("ModSearch", "turbo");
  EXPECT_EQ(Field("ModList").rows, Rows{"Turbo"});
  EXPECT_TRUE(Model().KeyPress(Field("ModSearch"), static_cast<int>(KeyCode::Escape)));
  EXPECT_EQ(Text("ModSearch"), "");
  EXPECT_EQ(Field("ModList").rows.size(), 4u);
  EXPECT_FALSE(Model().KeyPress(Field("ModSearch"), static_cast<int>(KeyCode::Escape)));
  EXPECT_FALSE(Model().KeyPress(Field("ChassisSearch"), static_cast<int>(KeyCode::Enter)));
}

TEST_F(SearchTest, ASearchStaysAppliedThroughNewDesignAndABookFilterChange) {
  Search("ModSearch", "roll");
  Select("ModBookFilter", "All");
  EXPECT_EQ(Field("ModList").rows, Rows{"Roll Cage"});
  window->NewDesign();
  EXPECT_EQ(Field("ModList").rows, Rows{"Roll Cage"});
}

}  // namespace
}  // namespace velk::test

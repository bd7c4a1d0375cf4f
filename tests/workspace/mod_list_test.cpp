/*
 * Exercises the list of chosen modifications and the fields that follow it: adding, removing,
 * levels, and the user's own seating and entry texts. An added or selected modification fills the
 * caption, level and book fields, and a level that is changed there goes back to that modification
 * and recalculates the design. Levels belong to the modification and outlive its removal and a new
 * design, while typed seating and entry texts are forgotten by New. For a level typed without
 * Type, the tests rely on the order of focus, text and loss of focus.
 */
#include <gtest/gtest.h>

#include "support/run_separator.h"
#include "workspace_fixture.h"

namespace velk::test {
namespace {

class ModListTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    // The three differ in how they treat levels: Winch starts at 0 and breaks its limit at 3, Horn
    // has an empty caption and so no level to change, Tank starts at 3. Winch changes only the
    // cost and Tank only the fuel, so each effect can be read on its own.
    folder.Write("Kit.dat", ModLine("Winch", 1, "Cost = Cost + Level", "Level < 3", "Pull") +
                                ModLine("Horn", 1, "Cost = Cost + 1", "", "") +
                                ModLine("Tank", 1, "Fuel = Fuel + 10 * Level", "Level < 10", "Litres", "1", 2, 3));
    StartWith("B,\"Kit\"\n" + ChassisLine("Truck", 1, -1) + EngineLine("Truck", "Diesel"));
  }
  // Reads several fields in the order named, so that one comparison covers them all.
  std::vector<std::string> Values(const std::vector<std::string>& names) {
    std::vector<std::string> values;
    for (const std::string& name : names) values.push_back(Value(name));
    return values;
  }
};

TEST_F(ModListTest, AddingShowsTheModificationAndAddingTwiceDoesNothing) {
  AddMod("Tank");
  EXPECT_EQ(Field("Mods").rows, std::vector<std::string>{"Tank"});
  EXPECT_EQ(Value("Mods"), "Tank");
  EXPECT_EQ(Text("LevelLabel"), "Litres");
  EXPECT_EQ(Text("Level"), "3");
  EXPECT_EQ(Text("Book"), "Kit");
  // The Truck's 40 plus 10 * 3 for Tank at its starting level.
  EXPECT_EQ(Text("Fuel"), "70");
  // Cleared here so that the check at the end sees only what the second adding might say.
  dialogs.messages.clear();
  AddMod("Tank");
  EXPECT_EQ(Field("Mods").rows.size(), 1u);
  EXPECT_EQ(window->ChosenMods.Count(), 1);
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ModListTest, AddingWithNothingSelectedShowsAMessage) {
  Model().Select(Field("ModList"), -1);
  dialogs.messages.clear();
  Click("AddModButton");
  EXPECT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(window->ChosenMods.Empty());
}

TEST_F(ModListTest, RemovingSelectsTheNextRowOrTheNewLastAndResetsWhenEmpty) {
  for (const char* mod : {"Winch", "Horn", "Tank"}) AddMod(mod);
  EXPECT_EQ(Value("Mods"), "Tank");
  // With Winch removed from the first row, Horn moves up into its place and the selection lands on
  // Tank in the second.
  Select("Mods", "Winch");
  Click("DelModButton");
  EXPECT_EQ(Field("Mods").rows, (std::vector<std::string>{"Horn", "Tank"}));
  EXPECT_EQ(Value("Mods"), "Tank");
  Select("Mods", "Horn");
  // Horn has no level caption, which hides the level buttons until another modification or the
  // empty list brings them back.
  EXPECT_FALSE(Field("LevelUp").visible);
  // A double click on a chosen modification removes it, just as the button does.
  Model().DoubleClick(Field("Mods"));
  EXPECT_EQ(Value("Mods"), "Tank");
  Click("DelModButton");
  EXPECT_TRUE(Field("Mods").rows.empty());
  EXPECT_EQ(Text("LevelLabel"), "Level");
  EXPECT_TRUE(Field("LevelUp").visible);
  EXPECT_TRUE(Field("LevelDown").visible);
  EXPECT_EQ(Text("Book"), "");
  EXPECT_EQ(Text("Level"), "0");
  // With Tank gone its 30 is gone too, and the fuel is the Truck's own again.
  EXPECT_EQ(Text("Fuel"), "40");
}

// The recalculation runs every chosen modification with its caption and level in the box;
// with none selected afterwards, the last one's must not stay there.
TEST_F(ModListTest, WithNoChosenModificationSelectedTheLevelShowsNoneAndCannotChange) {
  const auto level_enabled = [this] {
    return std::vector<bool>{Field("LevelUp").enabled, Field("Level").enabled, Field("LevelDown").enabled};
  };
  EXPECT_EQ(level_enabled(), std::vector<bool>(3, false));
  AddMod("Winch");
  AddMod("Tank");
  EXPECT_EQ(Text("LevelLabel"), "Litres");
  EXPECT_EQ(level_enabled(), std::vector<bool>(3, true));
  Model().Select(Field("Mods"), -1);
  // Deselecting alone would not show the problem: it is the recalculation that runs through the
  // chosen modifications and could leave Tank's caption and level behind.
  window->Recalc();
  EXPECT_EQ(Text("LevelLabel"), "Level");
  EXPECT_EQ(Text("Level"), "0");
  EXPECT_EQ(level_enabled(), std::vector<bool>(3, false));
  EXPECT_EQ(Text("Fuel"), "70");  // the levels themselves stay
  Select("Mods", "Winch");
  EXPECT_EQ(Text("LevelLabel"), "Pull");
  EXPECT_EQ(level_enabled(), std::vector<bool>(3, true));
}

TEST_F(ModListTest, ALevelStaysWithItsModificationAfterRemovalAndNewDesigns) {
  AddMod("Winch");
  Click("LevelUp");
  Click("LevelUp");
  Click("LevelUp");
  // 50 + 3 for the three clicks; level 3 no longer meets Winch's limit of Level < 3, hence the
  // warning.
  EXPECT_EQ(Text("Cost"), "53");
  EXPECT_TRUE(Field("Level").warning);
  Click("DelModButton");
  window->NewDesign();
  Model().DoubleClick(Field("ModList"));  // nothing selected after New: a message
  AddMod("Winch");
  // The level comes back as it was left, not as the 0 the book gives.
  EXPECT_EQ(Text("Level"), "3");
  EXPECT_EQ(LevelOf("Winch"), 3);
}

TEST_F(ModListTest, TypedLevelsAreRoundedAndBadOnesBecomeZero) {
  AddMod("Winch");
  // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. A negative number, a text
  // and a number too large, such as 99999, become 0 and are not cut to the nearest end of the
  // range.
  const struct {
    std::string typed;
    const char* level;
  } cases[] = {{"4", "4"},   {"-2", "0"},    {Local("2.5"), "2"}, {Local("3.5"), "4"},
               {"abc", "0"}, {"99999", "0"}, {"1", "1"}};
  for (const auto& c : cases) {
    Type("Level", c.typed);
    EXPECT_EQ(Text("Level"), c.level) << c.typed;
    EXPECT_EQ(std::to_string(LevelOf("Winch")), c.level) << c.typed;
    EXPECT_EQ(Text("Cost"), std::to_string(50 + LevelOf("Winch"))) << c.typed;
  }
  Model().SetText(Field("Level"), "2");
  // Leaving the field commits the level as well, without any key.
  Model().LostFocus(Field("Level"));
  EXPECT_EQ(LevelOf("Winch"), 2);
}

TEST_F(ModListTest, TheButtonsKeepTheLevelWithinItsRange) {
  AddMod("Winch");
  Click("LevelDown");
  EXPECT_EQ(Text("Level"), "0");
  Click("LevelUp");
  EXPECT_EQ(Text("Level"), "1");
  EXPECT_EQ(Text("Cost"), "51");
  // 32767 is the highest level: one more click must leave it there, just as a click down leaves 0.
  Type("Level", "32767");
  Click("LevelUp");
  EXPECT_EQ(LevelOf("Winch"), 32767);
}

TEST_F(ModListTest, WithRowsButNoneSelectedTheButtonsChangeNoModification) {
  AddMod("Winch");
  Model().Select(Field("Mods"), -1);
  Click("LevelUp");
  EXPECT_EQ(LevelOf("Winch"), 0);
  EXPECT_EQ(Text("Level"), "0");
  EXPECT_TRUE(Field("Level").warning);
}

TEST_F(ModListTest, ALevelTypedAndLeftGoesToTheModificationThatHadTheFocus) {
  AddMod("Winch");
  AddMod("Tank");
  Select("Mods", "Winch");
  Model().GotFocus(Field("Level"));
  Model().SetText(Field("Level"), "2");
  Model().LostFocus(Field("Level"));  // the user clicks the list, which takes the focus first
  Select("Mods", "Tank");
  EXPECT_EQ(LevelOf("Winch"), 2);
  EXPECT_EQ(LevelOf("Tank"), 3);
  EXPECT_EQ(Text("Level"), "3");
  // 50 + 2 from Winch; the 2 typed went to Winch although Tank is the one selected now.
  EXPECT_EQ(Text("Cost"), "52");
}

TEST_F(ModListTest, EmptyingSeatingRestoresTheChassisTextAndATypedOneIsKept) {
  Type("Seating", "4");
  window->Recalc();
  EXPECT_EQ(Text("Seating"), "4");
  EXPECT_EQ(window->SeatingOverride, "4");
  // An empty text is not kept as the user's own seating: it clears the override, and the chassis's
  // text returns.
  Model().SetText(Field("Seating"), "");
  Model().LostFocus(Field("Seating"));
  EXPECT_EQ(Text("Seating"), "driver + 1");
  EXPECT_EQ(window->SeatingOverride, "");
  Type("Entry", "hatch");
  // Choosing a filter must not put the chassis's entry text back over the typed one.
  Select("ChassisFilter", "All Vehicles");
  EXPECT_EQ(Text("Entry"), "hatch");
}

// The chassis's own text is no entry of the user's: passing through the field keeps it
// following the chassis, and New forgets what the user typed for the old vehicle.
TEST_F(ModListTest, SeatingAndEntryBecomeTheUsersOwnOnlyWhenTheyDiffer) {
  // Both texts of the Van must differ from the Truck's, or a text that wrongly stayed behind would
  // not be noticed. The lengths 10 and 9 are those of the texts replaced; if ChassisLine stopped
  // using them, find would return npos and replace would throw.
  std::string van = ChassisLine("Van", 1, -1);
  van.replace(van.find("driver + 1"), 10, "driver + 5");
  van.replace(van.find("two doors"), 9, "sliding door");
  StartWith(ChassisLine("Truck", 1, -1) + EngineLine("Truck", "Diesel") + van + EngineLine("Van", "Diesel"));
  Select("ChassisList", "Truck");
  // Both fields are entered and left with their text unchanged, Entry by a key press, and neither
  // may become an override.
  Model().GotFocus(Field("Seating"));
  Model().LostFocus(Field("Seating"));
  Model().GotFocus(Field("Entry"));
  Model().KeyPress(Field("Entry"), 13);
  EXPECT_EQ(window->SeatingOverride, "");
  EXPECT_EQ(window->EntryOverride, "");
  Select("ChassisList", "Van");
  EXPECT_EQ(Text("Seating"), "driver + 5");
  EXPECT_EQ(Text("Entry"), "sliding door");

  Type("Seating", "bench");
  Type("Entry", "hatch");
  // A typed text stays when the chassis changes, unlike the chassis's own text above.
  Select("ChassisList", "Truck");
  EXPECT_EQ(Text("Seating"), "bench");
  window->NewDesign();
  EXPECT_EQ(window->SeatingOverride, "");
  EXPECT_EQ(window->EntryOverride, "");
  EXPECT_EQ(Values({"ChassisList", "Seating", "Entry"}),
            (std::vector<std::string>{"Truck", "driver + 1", "two doors"}));
}

// A level typed into the field for one design is not one the next design gets: New
// ends the entry, so that no later commit goes to the modification it was meant for.
TEST_F(ModListTest, NewEndsALevelEntryThatWasWaitingInTheLevelField) {
  AddMod("Winch");
  Type("Level", "2");
  Model().GotFocus(Field("Level"));
  // The 1 stands in the field but is not committed yet, while Winch still holds 2.
  Model().SetText(Field("Level"), "1");
  window->NewDesign();
  EXPECT_EQ(window->LevelOwner, "");
  EXPECT_EQ(Text("Level"), "0");
  Model().LostFocus(Field("Level"));  // the user clicks elsewhere
  // Losing the focus now finds no owner for the entry, so Winch keeps its 2 and gets neither the 1
  // nor the 0 shown after New.
  EXPECT_EQ(LevelOf("Winch"), 2);
}

}  // namespace
}  // namespace velk::test

#include <gtest/gtest.h>

#include "support/run_separator.h"
#include "workspace_fixture.h"

namespace velk::test {
namespace {

class ModListTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    folder.Write("Kit.dat", ModLine("Winch", 1, "Cost = Cost + Level", "Level < 3", "Pull") +
                                ModLine("Horn", 1, "Cost = Cost + 1", "", "") +
                                ModLine("Tank", 1, "Fuel = Fuel + 10 * Level", "Level < 10", "Litres", "1", 2, 3));
    StartWith("B,\"Kit\"\n" + ChassisLine("Truck", 1, -1) + EngineLine("Truck", "Diesel"));
  }
  int LevelOf(const std::string& mod) { return (*window->catalogue.ModCatalogue.Find(mod))->Level; }
};

TEST_F(ModListTest, AddingShowsTheModificationAndAddingTwiceDoesNothing) {
  AddMod("Tank");
  EXPECT_EQ(Field("Mods").rows, std::vector<std::string>{"Tank"});
  EXPECT_EQ(Value("Mods"), "Tank");
  EXPECT_EQ(Text("LevelLabel"), "Litres");
  EXPECT_EQ(Text("Level"), "3");
  EXPECT_EQ(Text("Book"), "Kit");
  EXPECT_EQ(Text("Fuel"), "70");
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
  Select("Mods", "Winch");
  Click("DelModButton");
  EXPECT_EQ(Field("Mods").rows, (std::vector<std::string>{"Horn", "Tank"}));
  EXPECT_EQ(Value("Mods"), "Tank");
  Select("Mods", "Horn");
  EXPECT_FALSE(Field("LevelUp").visible);
  Model().DoubleClick(Field("Mods"));
  EXPECT_EQ(Value("Mods"), "Tank");
  Click("DelModButton");
  EXPECT_TRUE(Field("Mods").rows.empty());
  EXPECT_EQ(Text("LevelLabel"), "Level");
  EXPECT_TRUE(Field("LevelUp").visible);
  EXPECT_TRUE(Field("LevelDown").visible);
  EXPECT_EQ(Text("Book"), "");
  EXPECT_EQ(Text("Level"), "0");
  EXPECT_EQ(Text("Fuel"), "40");
}

TEST_F(ModListTest, ALevelStaysWithItsModificationAfterRemovalAndNewDesigns) {
  AddMod("Winch");
  Click("LevelUp");
  Click("LevelUp");
  Click("LevelUp");
  EXPECT_EQ(Text("Cost"), "53");
  EXPECT_TRUE(Field("Level").warning);
  Click("DelModButton");
  window->NewDesign();
  Model().DoubleClick(Field("ModList"));  // nothing selected after New: a message
  AddMod("Winch");
  EXPECT_EQ(Text("Level"), "3");
  EXPECT_EQ(LevelOf("Winch"), 3);
}

TEST_F(ModListTest, TypedLevelsAreRoundedAndBadOnesBecomeZero) {
  AddMod("Winch");
  const struct {
    std::string typed;
    const char* level;
  } cases[] = {{"4", "4"}, {"-2", "0"}, {Local("2.5"), "2"}, {Local("3.5"), "4"}, {"abc", "0"}, {"99999", "0"}, {"1", "1"}};
  for (const auto& c : cases) {
    Type("Level", c.typed);
    EXPECT_EQ(Text("Level"), c.level) << c.typed;
    EXPECT_EQ(std::to_string(LevelOf("Winch")), c.level) << c.typed;
    EXPECT_EQ(Text("Cost"), std::to_string(50 + LevelOf("Winch"))) << c.typed;
  }
  Model().SetText(Field("Level"), "2");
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
  EXPECT_EQ(Text("Cost"), "52");
}

TEST_F(ModListTest, EmptyingSeatingRestoresTheChassisTextAndATypedOneIsKept) {
  Type("Seating", "4");
  window->Recalc();
  EXPECT_EQ(Text("Seating"), "4");
  EXPECT_EQ(window->SeatingOverride, "4");
  Model().SetText(Field("Seating"), "");
  Model().LostFocus(Field("Seating"));
  EXPECT_EQ(Text("Seating"), "driver + 1");
  EXPECT_EQ(window->SeatingOverride, "");
  Type("Entry", "hatch");
  Select("ChassisFilter", "All Vehicles");
  EXPECT_EQ(Text("Entry"), "hatch");
}

}  // namespace
}  // namespace velk::test

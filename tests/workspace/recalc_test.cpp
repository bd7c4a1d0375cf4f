/*
 * Checks what a recalculation puts into the window's fields: the values of the chassis and engine,
 * changed by the scripts of the chosen modifications and then coloured, clamped and totalled. Each
 * test writes a small catalogue, works the controls and reads the texts, warning flags and
 * messages. Expected numbers follow from the fixture's default chassis and engine, such as Cost
 * 50, Speed 100 and Sig 2. Numbers with a fraction go through Local, since their text depends on
 * the locale.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "support/run_separator.h"
#include "workspace_fixture.h"

namespace velk::test {
namespace {

// StartWithMods may be called again within a test, as the loops below do, and each call starts
// over with a new catalogue.
class RecalcTest : public WorkspaceTest {
 protected:
  // One crewed ground chassis with one engine, and the given modifications.
  void StartWithMods(const std::string& mods, int chassis_type = 1, int pilot = -1,
                     const std::string& engine = "Gasoline") {
    StartWith(ChassisLine("Truck", chassis_type, pilot) + EngineLine("Truck", engine) + mods);
  }
  void Check(std::string_view box) { Model().SetCheck(Field(box), 1); }
};

// The left columns are differences, so with nothing used CFLeft is 10 - 0 and LoadLeft 50 - 0. A
// hidden field still has its text: TOL reads N and Pilot -1 although neither is visible.
TEST_F(RecalcTest, WithoutModificationsTheFieldsShowTheChassisAndEngine) {
  StartWithMods(ModLine("Unused", 1, "Cost = Cost + 1"));
  const struct {
    const char* field;
    std::string text;
  } cases[] = {
      {"Handling", "3"}, {"OffRoad", "4"},  {"Body", "2"},       {"Armour", "1"},    {"CF", "10"},
      {"CFMax", "20"},   {"CFUsed", "0"},   {"CFLeft", "10"},    {"Autonav", "1"},   {"Pilot", "-1"},
      {"Sensor", "1"},   {"SetupTime", "1"}, {"TOL", "N"},       {"Speed", "100"},   {"SpeedMax", "120"},
      {"Accel", "8"},    {"AccelMax", "10"}, {"Load", "50"},     {"LoadMax", "100"}, {"LoadUsed", "0"},
      {"LoadLeft", "50"}, {"Sig", "2"},     {"Economy", Local("8.5")}, {"EconomyMax", "10"}, {"Fuel", "40"},
      {"Cost", "50"},    {"Level", "0"},    {"Markup", "1"},    {"CostY", "5000"},  {"Seating", "driver + 1"},
      {"Entry", "two doors"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(c.field), c.text) << c.field;
  EXPECT_FALSE(Field("TOL").visible);
  EXPECT_FALSE(Field("Pilot").visible);
  EXPECT_FALSE(Field("PilotLabel").visible);
  EXPECT_EQ(Text("FuelTypeLabel"), "liters");
}

TEST_F(RecalcTest, TheChassisKindSetsTheMarkup) {
  const struct {
    int type;
    std::string markup;
  } cases[] = {{17, Local("0.5")}, {3, "1"}, {2, "1"}, {12, Local("2.5")}, {8, Local("2.5")}, {0, "1"}, {16, "1"}};
  for (const auto& c : cases) {
    StartWithMods(ModLine("Unused", 1, ""), c.type);
    EXPECT_EQ(Text("Markup"), c.markup) << c.type;
  }
}

// Each script appends a digit to Sig, so the number records the order of running. From 2 it grows
// to 23, 231, 2312 and 23127, and Late with priority 2 makes it 231279 although it was added
// first. The list itself is sorted by name.
TEST_F(RecalcTest, ModificationsRunByPriorityThenInTheOrderOfAdding) {
  StartWithMods(ModLine("C", 1, "Sig = Sig * 10 + 3") + ModLine("A", 1, "Sig = Sig * 10 + 1") +
                ModLine("B", 1, "Sig = Sig * 10 + 2") +
                ModLine("Late", 2, "Sig = Sig * 10 + 9") + ModLine("Early", 1, "Sig = Sig * 10 + 7"));
  for (const char* mod : {"Late", "C", "A", "B", "Early"}) AddMod(mod);
  EXPECT_EQ(Field("Mods").rows, (std::vector<std::string>{"A", "B", "C", "Early", "Late"}));
  EXPECT_EQ(Text("Sig"), "231279");
}

// The kind gives 2.5 and Fancy multiplies it by 1.5, which makes 3.75; applied twice it would be
// 5.625. A factor of 0 takes the whole product to 0.
TEST_F(RecalcTest, EveryChosenModificationAppliesItsMarkupFactorOnce) {
  StartWithMods(ModLine("Fancy", 1, "", "", "", "1.5") + ModLine("Free", 1, "", "", "", "0"), 4);
  AddMod("Fancy");
  EXPECT_EQ(window->BaseMarkup, Local("3.75"));
  EXPECT_EQ(Text("Markup"), Local("3.75"));
  AddMod("Free");
  EXPECT_EQ(Text("Markup"), "0");
}

// At level 0 the global is 2, so Cost is 52 and the limit 2 > 3 fails. Two levels more make it 4,
// giving 54 and a limit that holds. Liner is selected again because the Level field shows the
// selected modification's state.
TEST_F(RecalcTest, GlobalVariablesPassFromOneModificationToTheNextAndToTheLimits) {
  StartWithMods(ModLine("Plates", 1, "Global.plates = Level + 2") +
                ModLine("Liner", 2, "Cost = Cost + g.plates", "Global.plates > 3"));
  AddMod("Plates");
  AddMod("Liner");
  EXPECT_EQ(Text("Cost"), "52");
  EXPECT_TRUE(Field("Level").warning);
  Select("Mods", "Plates");
  Click("LevelUp");
  Click("LevelUp");
  Select("Mods", "Liner");
  EXPECT_EQ(Text("Cost"), "54");
  EXPECT_FALSE(Field("Level").warning);
}

// The comparisons are exact about case: 'NA' hides the profile but 'na' does not, and the engine
// "sail" gets liters where "Sail" gets no unit.
TEST_F(RecalcTest, ProfilePilotAutonavAndFuelUnitFollowTheValues) {
  StartWithMods(ModLine("NA", 1, "TOL = 'NA'") + ModLine("Lower", 1, "TOL = 'na';Pilot = 2;Autonav = 0 - 1"));
  AddMod("NA");
  EXPECT_FALSE(Field("TOL").visible);
  EXPECT_FALSE(Field("TOLLabel").visible);
  Click("DelModButton");
  AddMod("Lower");
  EXPECT_TRUE(Field("TOL").visible);
  EXPECT_TRUE(Field("TOLLabel").visible);
  EXPECT_TRUE(Field("Pilot").visible);
  EXPECT_TRUE(Field("PilotLabel").visible);
  EXPECT_FALSE(Field("Autonav").visible);
  EXPECT_FALSE(Field("AutonavLabel").visible);

  const struct {
    const char* engine;
    const char* unit;
  } units[] = {{"Methane", "bars"}, {"Electric", "PF"}, {"Sail", ""}, {"Gasoline", "liters"}, {"sail", "liters"}};
  for (const auto& u : units) {
    StartWithMods(ModLine("Unused", 1, ""), 1, -1, u.engine);
    EXPECT_EQ(Text("FuelTypeLabel"), u.unit) << u.engine;
  }
}

// A value equal to its maximum is no warning: CFUsed is 10 of 10 and Accel 10 of 10. LoadLeft may
// go negative, 50 - 60.
TEST_F(RecalcTest, ValuesAboveTheirMaximaTakeTheWarningColour) {
  StartWithMods(ModLine("Overload", 1, "LoadUsed = 60;CFUsed = 10;Economy = 10.5;Accel = 10"));
  AddMod("Overload");
  EXPECT_TRUE(Field("LoadUsed").warning);
  EXPECT_FALSE(Field("CFUsed").warning);
  EXPECT_TRUE(Field("Economy").warning);
  EXPECT_FALSE(Field("Accel").warning);
  EXPECT_EQ(Text("LoadLeft"), "-10");
}

// Speed is cut to 120 but keeps the warning that 130 earned, so the colours come first. CFLeft
// goes from 12 - 4 to 10 - 4, so it is computed from the clamped CF. Halves round to the even
// number: 2.5 to 2 and 3.5 to 4.
TEST_F(RecalcTest, StrictValuesClampToTheMaximaAfterTheColoursAndBeforeTheLeftColumns) {
  StartWithMods(ModLine("Hot", 1, "Speed = 130;Body = 2.5;Armour = 3.5;CF = 12;CFMax = 10;CFUsed = 4"));
  AddMod("Hot");
  EXPECT_EQ(Text("Speed"), "130");
  EXPECT_TRUE(Field("Speed").warning);
  EXPECT_EQ(Text("Body"), Local("2.5"));
  EXPECT_EQ(Text("CFLeft"), "8");
  Check("Snap");
  EXPECT_EQ(Text("Speed"), "120");
  EXPECT_TRUE(Field("Speed").warning);
  EXPECT_EQ(Text("Body"), "2");
  EXPECT_EQ(Text("Armour"), "4");
  EXPECT_EQ(Text("CF"), "10");
  EXPECT_EQ(Text("CFLeft"), "6");
}

TEST_F(RecalcTest, TheUsersSeatingSurvivesAChangeOfChassisUntilEmptied) {
  StartWith(ChassisLine("Truck", 1, -1) + EngineLine("Truck", "Diesel") + ChassisLine("Van", 1, -1) +
            EngineLine("Van", "Diesel") + ModLine("Unused", 1, ""));
  Type("Seating", "4 seats");
  Select("ChassisList", "Van");
  EXPECT_EQ(Text("Seating"), "4 seats");
  Model().SetText(Field("Seating"), "");
  // Emptying the field takes effect when it loses the focus; from then on the seating follows the
  // chassis again.
  Model().LostFocus(Field("Seating"));
  EXPECT_EQ(Text("Seating"), "driver + 1");
  Select("ChassisList", "Truck");
  EXPECT_EQ(Text("Seating"), "driver + 1");
}

// Priorities 0 and 32767 both end in an overflow, as does a Speed of 40000, which is above the
// 16-bit maximum of 32767.
TEST_F(RecalcTest, PhaseBFailuresStopWithTheExpressionMessage) {
  const struct {
    std::string mod;
    std::string message_start;
  } cases[] = {
      {ModLine("Never", 0, "Cost = Cost + 1"), "Error in expression\nOverflow"},
      {ModLine("Word", 1, "Speed = 'fast'"), "Error in expression\nType mismatch: Speed holds 'fast'"},
      {ModLine("Huge", 1, "Speed = 40000"), "Error in expression\nOverflow: Speed"},
      {ModLine("TextLimit", 1, "", "'high'"), "Error in expression\n"},
      {ModLine("Last", 32767, "Cost = Cost + 1"), "Error in expression\nOverflow"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mod);
    StartWithMods(c.mod);
    const std::string before = window->BaseMarkup;
    dialogs.messages.clear();
    Select("ModList", Field("ModList").rows.front());
    Click("AddModButton");
    ASSERT_FALSE(dialogs.messages.empty());
    // rfind with position 0 matches at the start alone, so this asks whether the message begins
    // with the expected text.
    EXPECT_EQ(dialogs.messages.back().rfind(c.message_start, 0), 0u) << dialogs.messages.back();
  }
}

// An empty limit counts as not met. Capped at level 1 breaks its limit, yet its 10 still goes into
// the Cost of 60.
TEST_F(RecalcTest, ALimitThatIsEmptyOrNotMetColoursTheLevelButTheLevelStaysApplied) {
  StartWithMods(ModLine("Open", 1, "Cost = Cost + Level", "") + ModLine("Capped", 1, "Cost = Cost + 10 * Level",
                                                                          "Level < 1"));
  AddMod("Open");
  EXPECT_TRUE(Field("Level").warning);
  AddMod("Capped");
  EXPECT_FALSE(Field("Level").warning);
  Click("LevelUp");
  EXPECT_TRUE(Field("Level").warning);
  EXPECT_EQ(Text("Cost"), "60");
}

// Setting Drone starts a recalculation inside the running one. The inner one makes 50 + 100 + 1000
// = 1150, and the outer one continues from that same field with another 1100, hence 2250.
TEST_F(RecalcTest, ANestedRecalculationThatFailsStopsAloneAndTheOuterOneGoesOn) {
  StartWithMods(ModLine("Switch", 1, "Drone = 1;Cost = Cost + 100", "'abc'") +
                ModLine("Heavy", 2, "Cost = Cost + 1000"));
  AddMod("Heavy");
  AddMod("Switch");
  const auto failures = std::count_if(dialogs.messages.begin(), dialogs.messages.end(), [](const std::string& m) {
    return m.rfind("Error in expression\n", 0) == 0;
  });
  // The nested recalculation stops at the selected limit; the outer one still adds its
  // 100 and the next modification's 1000 before it stops there too.
  EXPECT_EQ(failures, 2);
  EXPECT_EQ(Text("Cost"), "2250");
}

// Each run flips the box, which starts another run that flips it back, so the values never settle.
// The test expects this to end in a message instead of nesting without end.
TEST_F(RecalcTest, AScriptThatKeepsTogglingTheDroneBoxEndsWithAMessage) {
  StartWithMods(ModLine("Flip", 1, "Drone = 1 - Drone"));
  dialogs.messages.clear();
  AddMod("Flip");
  ASSERT_FALSE(dialogs.messages.empty());
  EXPECT_EQ(dialogs.messages.front().rfind("Error in expression\n", 0), 0u) << dialogs.messages.front();
}

}  // namespace
}  // namespace velk::test

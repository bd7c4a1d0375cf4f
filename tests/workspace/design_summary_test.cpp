/*
 * Compares the whole text of the design summary with what it should read after a few user actions.
 * The fixture writes a book of modifications and a catalogue with a crewed Truck and a Zephyr
 * drone. For each row the test resets the name, starts a new design, lets the row act on the
 * fixture and then compares. Because the window is shared by the rows, that reset must come before
 * the action.
 */
#include "workspace/design_summary.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/run_separator.h"
#include "workspace_fixture.h"

namespace velk::test {
namespace {

// The using declarations make the helpers public, because the rows call them from outside through
// a DesignSummaryTest reference.
class DesignSummaryTest : public WorkspaceTest {
 public:
  // What each case does, as a user would.
  using WorkspaceTest::AddMod;
  using WorkspaceTest::Select;
  using WorkspaceTest::Type;

 protected:
  void SetUp() override {
    // The book has to be on disk before StartWith loads the catalogue that names it. Winch starts
    // at level 2 through its last argument; Horn and Hull Plates have an empty level caption, so
    // the summary prints no level for them.
    folder.Write("Kit.dat", ModLine("Winch", 1, "Cost = Cost + Level", "Level < 3", "Pull", "1", 1, 2) +
                                ModLine("Horn", 1, "Cost = Cost + 1", "", "") +
                                ModLine("Hull Plates", 1, "Armour = Armour + 1;CFUsed = CFUsed + 12", "", "", "2") +
                                ModLine("Long Tank", 1, "Fuel = Fuel + 2.5;Economy = Economy / 4", "", "Litres"));
    // Zephyr is written out in full because it differs from the Truck in many fields. Its tenth
    // field, 1 where the Truck has -1, makes it a drone and is the pilot shown in the summary.
    StartWith("B,\"Kit\"\n" + ChassisLine("Truck", 1, -1) + EngineLine("Truck", "Diesel") +
              "C,128,\"Zephyr\",3,4,2,1,10,20,2,1,1,\"none\",\"hatch\",1,\"X\",\"\",40\n" + EngineLine("Zephyr", "Electric"));
  }
};

// Each case: what the user does after start-up on the Truck with its Diesel, and the
// summary then.
struct SummaryCase {
  const char* what;
  // Runs after NewDesign, so it starts from the Truck with its Diesel and no modifications.
  std::function<void(DesignSummaryTest&)> act;
  std::string expected;
};

TEST_F(DesignSummaryTest, TheSummaryReadsAsTheWindowShowsTheDesign) {
  // The second row's numbers follow from the book: Fuel 40 + 2.5 = 42.5, Economy 8.5 / 4 = 2.125,
  // CF left 10 - 12 = -2, Cost 50 + 2 for Winch at level 2 + 1 for Horn = 53. With the markup of 2
  // from Hull Plates the suggested cost is 53 * 2 * 100 = 10600.
  const SummaryCase cases[] = {
      {"the design that start-up shows",
       [](DesignSummaryTest&) {},
       "Vehicle Name\n"
       "Chassis Truck (book Velk); engine Diesel (book Velk)\n"
       "Body 2; Armour 1; Handling 3; Off-road 4\n"
       "CF 10 (max 20); CF used 0; CF left 10\n"
       "Load 50 (max 100); Load used 0; Load left 50\n"
       "Speed 100 (max 120); Accel 8 (max 10)\n"
       "Fuel 40 liters; Economy " + Local("8.5") + " (max 10)\n"
       "Seating driver + 1; Entry two doors\n"
       "Setup time 1; Sensor 1; Autonav 1; Sig 2\n"
       "Cost 50; Markup 1; Suggested cost 5000\n"
       "No modifications\n"},
      {"modifications in the order chosen, with their levels, a limit broken and a decimal",
       [](DesignSummaryTest& t) {
         t.Type("VName", "Mule");
         t.AddMod("Long Tank");
         t.AddMod("Hull Plates");
         t.AddMod("Winch");
         t.AddMod("Horn");
       },
       "Mule\n"
       "Chassis Truck (book Velk); engine Diesel (book Velk)\n"
       "Body 2; Armour 2; Handling 3; Off-road 4\n"
       "CF 10 (max 20); CF used 12 (over); CF left -2\n"
       "Load 50 (max 100); Load used 0; Load left 50\n"
       "Speed 100 (max 120); Accel 8 (max 10)\n"
       "Fuel " + Local("42.5") + " liters; Economy " + Local("2.125") + " (max 10)\n"
       "Seating driver + 1; Entry two doors\n"
       "Setup time 1; Sensor 1; Autonav 1; Sig 2\n"
       "Cost 53; Markup 2; Suggested cost 10600\n"
       "Modifications:\n"
       "- Long Tank (Litres 0)\n"
       "- Hull Plates\n"
       "- Winch (Pull 2)\n"
       "- Horn\n"},
      {"a drone shows its profile, autonav and pilot, and an electric engine's unit",
       [](DesignSummaryTest& t) { t.Select("ChassisList", "Zephyr"); },
       "Vehicle Name\n"
       "Chassis Zephyr (book Velk); engine Electric (book Velk); drone\n"
       "Body 2; Armour 1; Handling 3; Off-road 4\n"
       "CF 10 (max 20); CF used 0; CF left 10\n"
       "Load 50 (max 100); Load used 0; Load left 50\n"
       "Speed 100 (max 120); Accel 8 (max 10)\n"
       "Fuel 40 PF; Economy " + Local("8.5") + " (max 10)\n"
       "Seating none; Entry hatch\n"
       "Profile X; Setup time 1; Sensor 1; Autonav 2; Sig 2; Pilot 1\n"
       // The drone's tenth of the markup, read in single precision, as the window shows it.
       "Cost 50; Markup " + Local("0.1") + "; Suggested cost " + Local("500.000007450581") + "\n"
       "No modifications\n"},
      {"texts with control characters stay on their lines",
       [](DesignSummaryTest& t) {
         // The tab and the line break each become one space, as does the carriage return in
         // Seating; a break kept as typed would split a line of the summary.
         t.Type("VName", "Two\tTabs\nand a line");
         t.Type("Seating", "front\rback");
       },
       "Two Tabs and a line\n"
       "Chassis Truck (book Velk); engine Diesel (book Velk)\n"
       "Body 2; Armour 1; Handling 3; Off-road 4\n"
       "CF 10 (max 20); CF used 0; CF left 10\n"
       "Load 50 (max 100); Load used 0; Load left 50\n"
       "Speed 100 (max 120); Accel 8 (max 10)\n"
       "Fuel 40 liters; Economy " + Local("8.5") + " (max 10)\n"
       "Seating front back; Entry two doors\n"
       "Setup time 1; Sensor 1; Autonav 1; Sig 2\n"
       "Cost 50; Markup 1; Suggested cost 5000\n"
       "No modifications\n"},
  };
  for (const SummaryCase& summary_case : cases) {
    SCOPED_TRACE(summary_case.what);
    // A name typed by an earlier row, such as Mule, must not reach the next row's expected text.
    Model().SetText(Field("VName"), "Vehicle Name");
    // Clears the modifications and typed texts of the row before and goes back to the Truck, which
    // the row after the Zephyr needs.
    window->NewDesign();
    summary_case.act(*this);
    EXPECT_EQ(DesignSummary(*window), summary_case.expected);
  }
}

}  // namespace
}  // namespace velk::test

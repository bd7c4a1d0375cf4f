/*
 * Checks how the window's lists of chassis, engines and modifications follow the filters and the
 * rows chosen in them. A test starts the window on a small catalogue, selects rows by their text,
 * and reads back the rows, the selection and the texts beside them. BrowsingTest gives its tests
 * one shared catalogue of varied kinds, while BookFilterTest leaves the start to each test,
 * because extra books must be in the folder before the window starts.
 */
#include <gtest/gtest.h>

#include "workspace_fixture.h"

namespace velk::test {
namespace {

class BrowsingTest : public WorkspaceTest {
 protected:
  // The records are deliberately out of alphabetical order, since the lists are expected to come
  // out sorted. The last chassis argument is -1 for a crewed vehicle and 0 or more for a drone,
  // and the last ModLine argument is the type that the categories go by.
  void SetUp() override {
    StartWith(ChassisLine("Bike", 17, -1) + EngineLine("Bike", "Petrol") + ChassisLine("Amphi", 3, -1) +
              EngineLine("Amphi", "Diesel") + EngineLine("Amphi", "Petrol") + ChassisLine("Odd", 16, 2) +
              EngineLine("Odd", "petrol") + EngineLine("Odd", "Zeta") + ChassisLine("Hover", 4, 1) +
              EngineLine("Hover", "Fan") + ChassisLine("Plane", 8, -1) + EngineLine("Plane", "Prop") +
              ModLine("Plating", 1, "", "", "", "1", 4) + ModLine("Tuning", 1, "", "", "", "1", 2) +
              ModLine("Oddity", 1, "", "", "", "1", 12) + ModLine("Nothing", 1, "", "", "", "1", 0));
  }
};

// A chassis can belong to several kinds: type 3 is listed under ground vehicles and water craft,
// and type 17 under bikes and ground vehicles. Odd, of type 16, fits none of the single kinds and
// shows up only under All and All Drones.
TEST_F(BrowsingTest, KindFiltersListTheChassisOfTheirKind) {
  const struct {
    const char* row;
    std::vector<std::string> chassis;
  } cases[] = {
      {"All", {"Amphi", "Bike", "Hover", "Odd", "Plane"}},
      {"All Drones", {"Hover", "Odd"}},
      {"All Vehicles", {"Amphi", "Bike", "Plane"}},
      {"Bikes", {"Bike"}},
      {"Ground vehicles", {"Amphi", "Bike"}},
      {"Water craft", {"Amphi"}},
      {"Hovercraft", {"Hover"}},
      {"Aircraft", {"Plane"}},
  };
  for (const auto& c : cases) {
    Select("ChassisFilter", c.row);
    EXPECT_EQ(Field("ChassisList").rows, c.chassis) << c.row;
  }
}

TEST_F(BrowsingTest, ChoosingAChassisListsItsEnginesSetsDroneAndRecalculates) {
  Select("ChassisList", "Hover");
  EXPECT_EQ(Text("Chassis"), "Hover");
  EXPECT_EQ(Field("EngineList").rows, std::vector<std::string>{"Fan"});
  EXPECT_EQ(Value("EngineList"), "Fan");
  EXPECT_EQ(Text("Engine"), "Fan");
  // Hover's catalogue line ends in 1 and Plane's in -1, so the box has to be set by the first
  // choice and cleared again by the second.
  EXPECT_EQ(Value("Drone"), "1");
  EXPECT_EQ(window->CurrentChassis->ChassisName, "Hover");
  Select("ChassisList", "Plane");
  EXPECT_EQ(Value("Drone"), "0");
  EXPECT_EQ(window->CurrentEngine->EngineName, "Prop");
}

// Odd is the second row under All Drones and Zeta the second of its engines. A refill that simply
// took the first rows would end on Hover and Fan.
TEST_F(BrowsingTest, AChosenChassisThatIsNotTheFirstRowKeepsItsEngineThroughAFilterChange) {
  Select("ChassisList", "Odd");
  Select("EngineList", "Zeta");
  Select("ChassisFilter", "All Drones");
  EXPECT_EQ(Value("ChassisList"), "Odd");
  EXPECT_EQ(Value("EngineList"), "Zeta");
  EXPECT_EQ(window->CurrentEngine->EngineName, "Zeta");
}

TEST_F(BrowsingTest, TheChosenChassisAndEngineStayWhenTheyStillPass) {
  Select("ChassisList", "Amphi");
  Select("EngineList", "Petrol");
  Select("ChassisFilter", "Water craft");
  EXPECT_EQ(Value("ChassisList"), "Amphi");
  EXPECT_EQ(Value("EngineList"), "Petrol");
  // Amphi is no bike, so the choice falls to the first row that passes. Petrol is an engine of
  // Bike too and stays the value shown.
  Select("ChassisFilter", "Bikes");
  EXPECT_EQ(Value("ChassisList"), "Bike");
  EXPECT_EQ(Value("EngineList"), "Petrol");
  // An engine whose name differs only in case is another engine: the first is chosen.
  Select("ChassisFilter", "All Drones");
  EXPECT_EQ(Value("ChassisList"), "Hover");
  Select("ChassisList", "Odd");
  EXPECT_EQ(Value("EngineList"), "petrol");
}

// Types 12 and 0 match no category row, not even Other, so Oddity and Nothing can be reached only
// through All. Refilling the list must also leave no row selected.
TEST_F(BrowsingTest, CategoriesListTheirModificationsAndOddTypesOnlyUnderAll) {
  const struct {
    const char* row;
    std::vector<std::string> mods;
  } cases[] = {
      {"All", {"Nothing", "Oddity", "Plating", "Tuning"}},
      {"Protective Systems", {"Plating"}},
      {"Engine Customization", {"Tuning"}},
      {"Other", {}},
  };
  for (const auto& c : cases) {
    Select("ModFilter", c.row);
    EXPECT_EQ(Field("ModList").rows, c.mods) << c.row;
    EXPECT_EQ(Field("ModList").selected, -1);
  }
}

TEST_F(BrowsingTest, ChoosingAModificationShowsItsBook) {
  Select("ModList", "Tuning");
  EXPECT_EQ(Text("Book"), "Velk");
}

class BookFilterTest : public WorkspaceTest {};

TEST_F(BookFilterTest, ABookFilterHidesOtherBooksAndTheMasterFilesRecords) {
  folder.Write("Core.dat", ChassisLine("Buggy", 1, -1) + EngineLine("Buggy", "Petrol") +
                               ModLine("Roll Cage", 1, "", "", "", "1", 4));
  StartWith("B,\"Core\"\n" + ChassisLine("Master", 1, -1) + EngineLine("Master", "Petrol") +
            ModLine("Horn", 1, "", "", "", "1", 8));
  // The master file's records have no row of their own in the filter, so Master and Horn can be
  // seen only under All.
  EXPECT_EQ(Field("ChassisBookFilter").rows, (std::vector<std::string>{"All", "Core"}));
  EXPECT_EQ(Field("ChassisList").rows, (std::vector<std::string>{"Buggy", "Master"}));
  Select("ChassisBookFilter", "Core");
  EXPECT_EQ(Field("ChassisList").rows, std::vector<std::string>{"Buggy"});
  Select("ModBookFilter", "Core");
  EXPECT_EQ(Field("ModList").rows, std::vector<std::string>{"Roll Cage"});
  Select("ModBookFilter", "All");
  EXPECT_EQ(Field("ModList").rows, (std::vector<std::string>{"Horn", "Roll Cage"}));
}

TEST_F(BookFilterTest, AFilterThatNothingPassesLeavesTheChosenChassisShowing) {
  folder.Write("Core.dat", ChassisLine("Buggy", 1, -1) + EngineLine("Buggy", "Petrol", 7));
  StartWith("B,\"Core\"\n" + ChassisLine("Glider", 8, -1) + EngineLine("Glider", "Sail"));
  Select("ChassisList", "Buggy");
  Select("ChassisBookFilter", "Core");
  // Each filter alone would let a chassis through: Buggy is from Core but of type 1, and Glider is
  // an aircraft but from the master file. Together they pass nothing.
  Select("ChassisFilter", "Aircraft");
  EXPECT_TRUE(Field("ChassisList").rows.empty());
  EXPECT_EQ(Value("ChassisList"), "");
  EXPECT_EQ(Text("Chassis"), "Buggy");
  EXPECT_EQ(Field("EngineList").rows, std::vector<std::string>{"Petrol"});
  // The cost is still Buggy's, 40 for the chassis plus 7 for its engine, so an emptied list must
  // not reset the design.
  EXPECT_EQ(Text("Cost"), "47");
}

// "Aardvark" sorts ahead of "All", and the first row is the one chosen at the start. The lists
// therefore open already filtered, with Master and Horn hidden until another row is selected.
TEST_F(BookFilterTest, ABookThatSortsBeforeAllIsChosenFirst) {
  folder.Write("Aardvark.dat", ChassisLine("Burrower", 1, -1) + EngineLine("Burrower", "Petrol") +
                                   ModLine("Claws", 1, "", "", "", "1", 4));
  StartWith("B,\"Aardvark\"\n" + ChassisLine("Master", 1, -1) + EngineLine("Master", "Petrol") +
            ModLine("Horn", 1, ""));
  EXPECT_EQ(Value("ChassisBookFilter"), "Aardvark");
  EXPECT_EQ(Value("ModBookFilter"), "Aardvark");
  EXPECT_EQ(Field("ChassisList").rows, std::vector<std::string>{"Burrower"});
  EXPECT_EQ(Field("ModList").rows, std::vector<std::string>{"Claws"});
}

// Started without a catalogue of its own, the window offers default records. They show an empty
// book, unlike Tuning above, which shows Velk.
TEST_F(BookFilterTest, TheDefaultRecordsBelongToNoBook) {
  Start();
  Select("ModList", "Acceleration Increase");
  EXPECT_EQ(Text("Book"), "");
}

}  // namespace
}  // namespace velk::test

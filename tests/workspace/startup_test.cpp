/*
 * Starts the window on catalogue files in a test folder and checks what start-up, a new design and
 * the book manager leave in its fields. Files have to be written before the call that reads them,
 * which is StartUp or a ManageBooks answered Yes. The scripted dialogs collect messages across
 * calls and take answers queued beforehand, so tests clear the one and fill the other before the
 * step they check.
 */
#include <gtest/gtest.h>

#include "catalogue/book_manager.h"
#include "workspace_fixture.h"

namespace velk::test {
namespace {

using StartUpTest = WorkspaceTest;

TEST_F(StartUpTest, AnEmptyCatalogueGetsTheThreeDefaultsWithTheirMessagesInOrder) {
  Start();
  EXPECT_EQ(dialogs.messages,
            (std::vector<std::string>{"No chasses found.", "No engines found", "No modifications found."}));
  EXPECT_EQ(Value("ChassisList"), "Sedan");
  EXPECT_EQ(Value("EngineList"), "Gasoline");
  EXPECT_EQ(Field("ModList").rows, std::vector<std::string>{"Acceleration Increase"});
  EXPECT_EQ(Value("Drone"), "1");  // the default chassis's pilot is 0: a drone
  EXPECT_EQ(Value("Time"), "Design");
  EXPECT_EQ(Text("Speed"), "100");
  EXPECT_EQ(Text("Seating"), "2b + 2b");
  EXPECT_EQ(Text("Cost"), "75");
}

TEST_F(StartUpTest, OnlyTheMissingDefaultsAreAddedAndAnnounced) {
  // A chassis without engines is announced for Sedan but not for Truck, so the third case, which
  // has no engine line either, expects no message.
  const struct {
    std::string master;
    std::vector<std::string> messages;
  } cases[] = {
      {ChassisLine("Sedan", 1, -1) + ModLine("Winch", 1, "Cost = Cost + 1"), {"No engines found"}},
      {ChassisLine("Sedan", 1, -1) + EngineLine("Sedan", "Diesel"), {"No modifications found."}},
      {ChassisLine("Truck", 1, -1) + ModLine("Winch", 1, "Cost = Cost + 1"), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.master);
    // The dialogs outlive each case's window, so messages of the case before would otherwise be
    // counted in this one.
    dialogs.messages.clear();
    StartWith(c.master);
    EXPECT_EQ(dialogs.messages, c.messages);
  }
  // The window is still the one from the last case. Its Truck must not have been given an engine
  // on the quiet.
  const ChassisClass& truck = **window->catalogue.ChassisCatalogue.Find("Truck");
  EXPECT_TRUE(truck.EngineC.Empty());
}

TEST_F(StartUpTest, NewClearsTheDesignButKeepsTheChosenFilters) {
  // Extra.dat is written first because the B line of the master file names it as a book, and
  // start-up reads both.
  folder.Write("Extra.dat", ChassisLine("Hauler", 1, -1) + EngineLine("Hauler", "Diesel") +
                                ModLine("Winch", 1, "Cost = Cost + 1", "Level < 5", "Level", "1", 8));
  StartWith("B,\"Extra\"\n" + ChassisLine("Sedan", 1, 0) + EngineLine("Sedan", "Petrol") +
            ModLine("Armour", 1, "Armour = Armour + Level", "Level < 5", "Level", "1", 4));
  Model().SetText(Field("VName"), "Road Runner");
  Select("ChassisBookFilter", "Extra");
  Select("ModFilter", "Protective Systems");
  AddMod("Armour");
  Click("M_AmbulanceC");
  Select("ChassisFilter", "All Vehicles");

  window->NewDesign();
  EXPECT_EQ(Text("VName"), "Vehicle Name");
  EXPECT_TRUE(Field("Mods").rows.empty());
  EXPECT_EQ(window->ChosenMods.Count(), 0);
  EXPECT_EQ(Value("M_AmbulanceC"), "0");
  // The chassis kind goes back to All, unlike the book and category filters. As the book stays
  // Extra, Hauler is chosen below and not the master file's Sedan.
  EXPECT_EQ(Value("ChassisFilter"), "All");
  EXPECT_EQ(Value("ChassisBookFilter"), "Extra");
  EXPECT_EQ(Value("ModFilter"), "Protective Systems");
  EXPECT_EQ(Value("ChassisList"), "Hauler");
}

TEST_F(StartUpTest, ManageBooksAskedNoChangesNothingAndAnsweredYesClearsAndReloads) {
  StartWith(ChassisLine("Sedan", 1, -1) + EngineLine("Sedan", "Petrol") + ModLine("Winch", 1, "Cost = Cost + 1"));
  AddMod("Winch");
  dialogs.messages.clear();
  dialogs.answers.push_back(Answer::No);
  window->ManageBooks();
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{"This will clear the current vehicle.  Continue?"});
  EXPECT_EQ(window->ChosenMods.Count(), 1);

  // The master file changes while the window is running, so Hook can reach the list only if
  // answering Yes reads the files again. The manager callback itself changes nothing.
  folder.Write("Velk.dat", ChassisLine("Sedan", 1, -1) + EngineLine("Sedan", "Petrol") +
                               ModLine("Winch", 1, "Cost = Cost + 1") + ModLine("Hook", 1, "Cost = Cost + 2"));
  bool shown = false;
  dialogs.book_manager = [&](BookManager&) { shown = true; };  // closed with Cancel
  dialogs.answers.push_back(Answer::Yes);
  window->ManageBooks();
  EXPECT_TRUE(shown);
  EXPECT_EQ(window->ChosenMods.Count(), 0);
  EXPECT_EQ(Field("ModList").rows, (std::vector<std::string>{"Hook", "Winch"}));
}

}  // namespace
}  // namespace velk::test

// What the editor keeps beyond the design until the catalogue is read again: the level a
// modification was last used at, and what scripts wrote into a chassis record. Each row
// is a user's way through the window, read back from what the window shows.
#include <gtest/gtest.h>

#include <functional>

#include "files/design_session.h"
#include "workspace_fixture.h"

namespace velk::test {
namespace {

class PersistenceTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    folder.Write("Kit.dat",
                 ModLine("Winch", 1, "Cost = Cost + Level", "Level < 3", "Pull") +
                     ModLine("Tank", 1, "Fuel = Fuel + 10 * Level", "Level < 10", "Litres", "1", 2, 3) +
                     ModLine("Ballast", 1, "c.Body = c.Body + 1;Body = c.Body", "", ""));
    StartWith("B,\"Kit\"\n" + ChassisLine("Truck", 1, -1) + EngineLine("Truck", "Diesel"));
    session = std::make_unique<DesignSession>(*window);
  }
  void Remove(std::string_view mod) {
    Select("Mods", mod);
    Click("DelModButton");
  }
  void Raise(int times) {
    for (int i = 0; i < times; ++i) Click("LevelUp");
  }
  int Body() { return std::stoi(Text("Body")); }
  // File > New, the changes discarded.
  void New() {
    dialogs.answers.push_back(Answer::No);
    session->New();
    dialogs.answers.clear();
  }

  std::unique_ptr<DesignSession> session;
};

TEST_F(PersistenceTest, ALevelLastsUntilTheCatalogueIsReadAgain) {
  struct Case {
    const char* what;
    const char* mod;
    std::function<void()> between;  // after the level is raised by two
    const char* level;              // when the modification is added again
  };
  const Case cases[] = {
      {"removed and added again", "Winch", [this] { Remove("Winch"); }, "2"},
      {"across New", "Winch", [this] { New(); }, "2"},
      {"across New, a book's starting level", "Tank", [this] { New(); }, "5"},
      {"removed, then the catalogue read again", "Winch",
       [this] {
         Remove("Winch");
         session->ReloadCatalogue();
       },
       "0"},
      {"removed, then the catalogue read again, a book's starting level", "Tank",
       [this] {
         Remove("Tank");
         session->ReloadCatalogue();
       },
       "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    New();
    session->ReloadCatalogue();  // every case starts from the book's levels
    AddMod(c.mod);
    Raise(2);
    c.between();
    AddMod(c.mod);
    EXPECT_EQ(Text("Level"), c.level);
  }
}

// A modification that grows a chassis field sees its own earlier writes at every
// recalculation, until the catalogue is read again.
TEST_F(PersistenceTest, WhatAScriptWritesIntoARecordLastsUntilTheCatalogueIsReadAgain) {
  AddMod("Ballast");
  const int first = Body();
  EXPECT_GT(first, 2);  // the chassis's own Body is 2
  window->Recalc();
  EXPECT_EQ(Body(), first + 1);
  New();
  AddMod("Ballast");
  EXPECT_GT(Body(), first + 1);  // New keeps what the record was given
  session->ReloadCatalogue();
  EXPECT_EQ(Body(), 3);  // the record as the book has it, with one recalculation
}

}  // namespace
}  // namespace velk::test

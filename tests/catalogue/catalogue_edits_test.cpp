// The edits beside a catalogue nobody writes: what a design's use changes lands there,
// a copy of them is a design of its own, and a trial rolls back exactly what it wrote.
#include "catalogue/catalogue_edits.h"

#include <gtest/gtest.h>

#include <functional>

namespace velk {
namespace {

// Shared pointers let the tests ask whether two names hold the very same record, not just equal
// values.
struct Loaded {
  ChassisPtr chassis;
  EnginePtr engine;
  ModPtr winch;
  ModPtr tank;
};

// Every call builds new records, so nothing written in one test or table row reaches another. The
// winch gets no Level here; the tests count on it reading as 0.
Loaded MakeLoaded() {
  auto chassis = std::make_shared<ChassisClass>();
  chassis->ChassisName = "Truck";
  chassis->Body = 2;
  auto engine = std::make_shared<EngineClass>();
  engine->EngineName = "Diesel";
  engine->Speed = 80;
  auto winch = std::make_shared<ModClass>();
  winch->ModName = "Winch";
  auto tank = std::make_shared<ModClass>();
  tank->ModName = "Tank";
  tank->Level = 3;
  return {chassis, engine, winch, tank};
}

TEST(CatalogueEdits, WritesGoToACopyAndTheLoadedRecordStaysAsItsBookHasIt) {
  const Loaded loaded = MakeLoaded();
  CatalogueEdits edits;
  ChassisPtr current = loaded.chassis;
  // Writable takes the pointer by reference and repoints it at the copy, so current is no longer
  // the loaded record after this line.
  edits.Writable(current).Body = 5;
  EXPECT_NE(current, loaded.chassis);
  EXPECT_EQ(loaded.chassis->Body, 2);
  EXPECT_EQ(current->Body, 5);
  // Whoever takes the loaded record again gets the copy, and a second write finds it.
  EXPECT_EQ(edits.Chassis().Current(loaded.chassis), current);
  ChassisPtr again = loaded.chassis;
  // The pointer starts at the loaded record again, yet the write has to land in the existing copy:
  // 5 + 1 gives 6, seen through current too.
  edits.Writable(again).Body += 1;
  EXPECT_EQ(again, current);
  EXPECT_EQ(current->Body, 6);
  EXPECT_EQ(edits.Chassis().LoadedOf(current), loaded.chassis);
  // A record nobody wrote has no copy, so Current hands back the pointer it was given.
  EXPECT_EQ(edits.Engines().Current(loaded.engine), loaded.engine);
}

TEST(CatalogueEdits, ALevelIsTheBooksUntilTheDesignUsesAnother) {
  const Loaded loaded = MakeLoaded();
  CatalogueEdits edits;
  EXPECT_EQ(edits.LevelOf(*loaded.tank), 3);
  edits.SetLevel(loaded.tank, 7);
  EXPECT_EQ(edits.LevelOf(*loaded.tank), 7);
  EXPECT_EQ(loaded.tank->Level, 3);
  EXPECT_EQ(edits.LevelOf(*loaded.winch), 0);
}

TEST(CatalogueEdits, ACopyIsADesignOfItsOwn) {
  const Loaded loaded = MakeLoaded();
  CatalogueEdits design;
  ChassisPtr design_chassis = loaded.chassis;
  design.Writable(design_chassis).Body = 5;
  design.SetLevel(loaded.winch, 1);

  // Copying the edits must clone the edited records as well. If both designs shared one chassis,
  // the 9 written below would also replace the 5 in design.
  CatalogueEdits copy = design;
  ChassisPtr copy_chassis = copy.Chassis().Current(loaded.chassis);
  EXPECT_NE(copy_chassis, design_chassis);
  EXPECT_EQ(copy_chassis->Body, 5);
  copy.Writable(copy_chassis).Body = 9;
  copy.SetLevel(loaded.winch, 4);
  EXPECT_EQ(design_chassis->Body, 5);
  EXPECT_EQ(design.LevelOf(*loaded.winch), 1);
  EXPECT_EQ(copy.LevelOf(*loaded.winch), 4);
}

// Each row writes in a trial; the rollback leaves the edits exactly as before it.
TEST(CatalogueEdits, ARollbackPutsBackExactlyWhatTheTrialWrote) {
  struct Case {
    const char* what;
    std::function<void(CatalogueEdits&, const Loaded&)> trial;
  };
  const Case cases[] = {
      {"a level set for the first time", [](CatalogueEdits& e, const Loaded& l) { e.SetLevel(l.tank, 9); }},
      {"a level set twice",
       [](CatalogueEdits& e, const Loaded& l) {
         // Both writes fall in one trial, so the rollback must return to the 2 from before it, not
         // to the 4 in between.
         e.SetLevel(l.winch, 4);
         e.SetLevel(l.winch, 6);
       }},
      {"a record written for the first time",
       [](CatalogueEdits& e, const Loaded& l) {
         // The engine has no copy before the trial, so undoing this means dropping the copy:
         // Current must give the loaded engine again.
         EnginePtr engine = l.engine;
         e.Writable(engine).Speed = 1;
       }},
      {"a record edited before, written twice",
       [](CatalogueEdits& e, const Loaded& l) {
         // Here a copy with Body 5 already exists. It must be restored in place, past both 7 and
         // 8, because chassis below still points to it.
         ChassisPtr chassis = e.Chassis().Current(l.chassis);
         e.Writable(chassis).Body = 7;
         e.Writable(chassis).Body = 8;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Loaded loaded = MakeLoaded();
    CatalogueEdits edits;
    ChassisPtr chassis = loaded.chassis;
    edits.Writable(chassis).Body = 5;
    edits.SetLevel(loaded.winch, 2);
    // What was written before this call is the state each rollback returns to.
    edits.BeginTrials();
    // The second round runs without another BeginTrials, so a rollback has to leave the edits
    // ready for the next trial.
    for (int trial = 0; trial < 2; ++trial) {
      c.trial(edits, loaded);
      edits.RollBack();
      EXPECT_EQ(edits.Chassis().Current(loaded.chassis), chassis);  // the same copy, so holders stay right
      EXPECT_EQ(chassis->Body, 5);
      EXPECT_EQ(edits.Engines().Current(loaded.engine), loaded.engine);
      EXPECT_EQ(edits.LevelOf(*loaded.winch), 2);
      EXPECT_EQ(edits.LevelOf(*loaded.tank), 3);
    }
  }
}

}  // namespace
}  // namespace velk

/*
 * Checks that the preview of a modification shows what really adding or removing it would show,
 * and that computing previews leaves the design alone. A catalogue is written to a test folder, a
 * window is driven through the user's steps, and a preview session then tries the modifications
 * one by one on a scratch window. After each trial the scratch is turned into one long text and
 * compared with that of a second window where the button was really clicked, or of a fresh
 * session. The scratch holds the latest trial, so it has to be read before the next one is asked
 * for. Later tests check the verdicts, their wording and the list of problems.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "workspace/design_problems.h"
#include "workspace/preview_session.h"
#include "workspace/value_fields.h"
#include "workspace_fixture.h"

namespace velk::test {
namespace {

// Every path a recalculation can take: globals handed from one modification to a later
// one, priorities, a script that changes the chassis record, a drone's tenth, strict
// values, a multiplier, a failing script and one that turns the vehicle into a drone.
std::string Catalogue() {
  // Relay has priority 1 and Booster 2, so the global is set before Booster reads it. Plating's
  // last argument, 2, is its starting level, which makes its first trial add 2 to Armour and 8 to
  // Cost. The filter test counts on there being nine modifications here.
  return ChassisLine("Hauler", 1, -1) + EngineLine("Hauler", "Diesel") + ChassisLine("Scout", 1, 2) +
         EngineLine("Scout", "Electric") +
         ModLine("Plating", 1, "Armour = Armour + Level;Cost = Cost + 4 * Level", "Level < 5", "Plates", "1", 4, 2) +
         ModLine("Relay", 1, "Global.boost = 3;Cost = Cost + 1") +
         ModLine("Booster", 2, "Accel = Accel + g.boost;Cost = Cost + 5", "Accel <= AccelMax") +
         ModLine("Cargo Bay", 1, "LoadUsed = LoadUsed + 75;Cost = Cost + 25") +
         ModLine("Big Gun", 3, "Military = 1;Cost = Cost + 20", "Level < 0") +
         ModLine("Broken", 1, "Accel = 'x' * 2") + ModLine("Drone Kit", 1, "Drone = 1") +
         ModLine("Tuner", 1, "c.Handling = c.Handling + 1;Handling = c.Handling") +
         ModLine("Fast", 1, "Speed = Speed + 30", "Level < 5", "Level", "1.5");
}

// One design as a list of the user's choices; the modifications are added in the order given,
// which matters among those of equal priority.
struct Design {
  std::string name;
  std::string chassis;
  std::string engine;
  std::vector<std::string> mods;
  std::vector<std::string> boxes;  // check boxes the user checks
};

// Tests pick designs from this table by position, 0 for the bare hauler and 3 for the one with the
// gun, so new rows belong at the end.
const Design kDesigns[] = {
    {"bare hauler", "Hauler", "Diesel", {}, {}},
    {"hauler with globals and a record-changing script", "Hauler", "Diesel", {"Relay", "Plating", "Tuner"},
     {"M_LuxuryC"}},
    {"strict drone", "Scout", "Electric", {"Relay", "Booster", "Cargo Bay"}, {"Snap"}},
    {"hauler whose gun breaks its limit", "Hauler", "Diesel", {"Big Gun", "Relay", "Fast"}, {"M_NCVC"}},
};

// A design's window, built as the user builds it.
struct Built {
  // The window reports to these dialogs, so they are declared first: members are destroyed in
  // reverse order, and the dialogs outlive the window.
  ScriptedDialogs dialogs;
  std::unique_ptr<DesignEditor> window;
};

std::unique_ptr<Built> Build(const TestFolder& folder, const Design& design) {
  // The object is placed on the heap before the window is made, so the dialogs handed to the
  // window keep their address when the pointer is returned.
  auto built = std::make_unique<Built>();
  built->window = std::make_unique<DesignEditor>(built->dialogs, folder.Path());
  DesignEditor& w = *built->window;
  w.StartUp();
  w.Window().SelectText(w.Field("ChassisList"), design.chassis);
  w.Window().SelectText(w.Field("EngineList"), design.engine);
  for (const std::string& mod : design.mods) {
    w.Window().SelectText(w.Field("ModList"), mod);
    w.Window().Click(w.Field("AddModButton"));
  }
  for (const std::string& box : design.boxes) w.Window().Click(w.Field(box));
  return built;
}

// Does by hand what a trial does: a chosen modification is removed, another is added. The row is
// selected first because the buttons act on the selection.
void AddOrRemove(DesignEditor& w, const std::string& mod) {
  if (w.ChosenMods.Contains(mod)) {
    w.Window().SelectText(w.Field("Mods"), mod);
    w.Window().Click(w.Field("DelModButton"));
  } else {
    w.Window().SelectText(w.Field("ModList"), mod);
    w.Window().Click(w.Field("AddModButton"));
  }
}

// The names are listed by hand, so a record field that is not named here can change without any
// comparison noticing. Add new fields to the lists in PrintChassis.
template <class Record>
void PrintFields(std::ostream& out, const Record& record, std::initializer_list<const char*> names) {
  for (const char* name : names) out << name << '=' << TextForm(record.value(name)) << ' ';
  out << '\n';
}

// The engines are printed with their chassis, so that a script writing through e. shows up as well
// as one writing through c.
void PrintChassis(std::ostream& out, const ChassisClass& c) {
  PrintFields(out, c, {"ChassisType", "ChassisName", "Handling", "OffRoad", "Body", "Armour", "CF", "CFMax",
                       "Autonav", "Pilot", "Sensor", "Seating", "Entry", "SetupTime", "TOL", "Other", "Cost",
                       "Book"});
  for (const auto& engine : c.EngineC) {
    PrintFields(out, *engine.item, {"EngineName", "Speed", "SpeedMax", "Accel", "AccelMax", "Load", "LoadMax",
                                    "Sig", "Economy", "EconomyMax", "Fuel", "Cost", "Book"});
  }
}

// Everything a later step could read: every state of every control, the stores, the
// chosen modifications with their levels, and every record of the catalogue.
std::string Everything(const DesignEditor& w) {
  std::ostringstream out;
  for (const auto& c : w.Window().Controls()) {
    out << c->name << '|' << c->text << '|' << c->selected << '|' << c->check_state << '|' << c->scroll_value
        << '|' << c->visible << c->enabled << c->warning << '|';
    for (const std::string& row : c->rows) out << row << ';';
    out << '\n';
  }
  for (const auto* store : {&w.script_state.GlobalStore, &w.script_state.LocalStore}) {
    for (const auto& entry : *store) out << entry.key << '=' << TextForm(entry.item) << ' ';
    out << '\n';
  }
  for (const auto& entry : w.ChosenMods) out << entry.key << ':' << w.LevelOf(*entry.item) << ' ';
  out << '\n';
  for (const auto& entry : w.catalogue.ChassisCatalogue) PrintChassis(out, *entry.item);
  for (const auto& entry : w.catalogue.ModCatalogue) out << entry.key << ':' << w.LevelOf(*entry.item) << ' ';
  // The current chassis is printed again after the catalogue, which shows which one is in use; two
  // windows with equal catalogues but different selections would otherwise look closer than they
  // are. Either pointer may be null.
  if (w.CurrentChassis) {
    out << "\ncurrent ";
    PrintChassis(out, *w.CurrentChassis);
  }
  if (w.CurrentEngine) out << ' ' << w.CurrentEngine->EngineName;
  return out.str();
}

// Builds the expected changes from two real windows, in the order of the table of shown fields.
// Comparing the result with a preview's changes therefore checks their order too, and fields with
// equal texts must be absent.
std::vector<FieldChange> ShownChanges(const DesignEditor& before, const DesignEditor& after) {
  std::vector<FieldChange> changes;
  for (const ShownField& field : kShownFields) {
    const std::string old_text = WindowModel::ValueText(before.Field(field.name));
    const std::string new_text = WindowModel::ValueText(after.Field(field.name));
    if (old_text != new_text) changes.push_back({std::string(field.name), old_text, new_text});
  }
  return changes;
}

class PreviewTest : public ::testing::Test {
 protected:
  void SetUp() override { folder.Write("Velk.dat", Catalogue()); }

  // The result refers into the given vector, so callers keep that vector in a variable. A missing
  // name fails the test without ending it and returns the first preview, so the vector must not be
  // empty.
  const Preview& Of(const std::vector<Preview>& previews, const std::string& mod) {
    for (const Preview& preview : previews) {
      if (preview.mod == mod) return preview;
    }
    ADD_FAILURE() << "no preview of " << mod;
    return previews.front();
  }

  TestFolder folder;
};

// The real window is built anew for each trial, since a click on a shared one would carry over
// into the next comparison. An Error verdict must go with a message that the real click adds to
// those from building the design, and the other verdicts with none.
TEST_F(PreviewTest, EveryPreviewIsWhatAddOrRemoveThenShows) {
  for (const Design& design : kDesigns) {
    SCOPED_TRACE(design.name);
    const auto built = Build(folder, design);
    PreviewSession session(*built->window);
    ASSERT_EQ(session.Count(), built->window->catalogue.ModCatalogue.Count());
    while (!session.Done()) {
      const Preview preview = session.Next();
      SCOPED_TRACE(preview.mod);
      const auto real = Build(folder, design);
      AddOrRemove(*real->window, preview.mod);
      EXPECT_EQ(Everything(session.Scratch()), Everything(*real->window));
      EXPECT_EQ(preview.changes, ShownChanges(*built->window, *real->window));
      EXPECT_EQ(preview.verdict == Verdict::Error, real->dialogs.messages.size() > built->dialogs.messages.size());
    }
  }
}

// Modifications whose scripts leave something behind that the next trial must not see:
// fields of the chassis and engine records (also of a chassis that the script switches
// to), globals and locals, the level of another chosen modification, and the rows of the
// modification list.
std::string WritingCatalogue() {
  // Broken writes c.Body before its second statement fails, so even a failed trial has something
  // to put back. Leveller has priority 3 and so runs after Plating, whose level it moves by
  // selecting it and setting the scroll bar.
  return ChassisLine("Hauler", 1, -1) + EngineLine("Hauler", "Diesel") + EngineLine("Hauler", "Petrol", 12) +
         ChassisLine("Scout", 1, 2) + EngineLine("Scout", "Electric") +
         ModLine("Plating", 1, "Armour = Armour + Level;Cost = Cost + 4 * Level", "Level < 5", "Plates", "1",
                 4, 2) +
         ModLine("Tuner", 1, "c.Handling = c.Handling + 1;Handling = c.Handling") +
         ModLine("Rebore", 1, "e.Speed = e.Speed + 7;Speed = e.Speed;e.Cost = 'word'") +
         ModLine("Relay", 1, "Global.boost = g.boost + 3;Local.spare = 2;Cost = Cost + 1") +
         ModLine("Booster", 2, "Accel = Accel + g.boost + l.spare;Cost = Cost + 5") +
         ModLine("Swap", 3, "ChassisList = 'Scout';c.Armour = c.Armour + 2;e.Sig = e.Sig + 1") +
         ModLine("Leveller", 3, "Mods = 'Plating';LevelScroll = -3") +
         ModLine("Narrower", 1, "ModSearch = 'Bo';ModList = 'Booster'") +
         ModLine("Broken", 1, "c.Body = c.Body + 1;Accel = 'x' * 2");
}

// Except for the bare hauler, these designs have scripts that already wrote to records, stores or
// levels while the window was built. Putting back a trial must return to that state, not to the
// catalogue as it was read.
const Design kWritingDesigns[] = {
    {"bare hauler", "Hauler", "Diesel", {}, {}},
    {"hauler whose scripts write records and globals", "Hauler", "Petrol", {"Tuner", "Relay", "Rebore"}, {}},
    {"scout with levels that a script moves",
     "Scout",
     "Electric",
     {"Plating", "Leveller", "Booster"},
     {"Snap"}},
    {"hauler that a script switches to the scout", "Hauler", "Diesel", {"Swap", "Tuner", "Plating"}, {}},
};

TEST_F(PreviewTest, ComputingEveryPreviewLeavesTheDesignAsItWas) {
  const struct {
    std::string catalogue;
    std::vector<Design> designs;
  } cases[] = {
      {Catalogue(), {std::begin(kDesigns), std::end(kDesigns)}},
      {WritingCatalogue(), {std::begin(kWritingDesigns), std::end(kWritingDesigns)}},
  };
  for (const auto& [catalogue, designs] : cases) {
    // Replaces the catalogue from SetUp, and must come before Build, which reads it.
    folder.Write("Velk.dat", catalogue);
    for (const Design& design : designs) {
      SCOPED_TRACE(design.name);
      const auto built = Build(folder, design);
      const std::string before = Everything(*built->window);
      const std::vector<std::string> messages = built->dialogs.messages;
      std::vector<const Control*> seen;
      // Set after the building, so the list collects just what the previews touch. Comparing texts
      // alone would miss a control that was changed and then changed back.
      built->window->Window().SetObserver([&seen](const Control& control) { seen.push_back(&control); });
      // Also between two previews, where the window spreads them out and the user acts.
      PreviewSession session(*built->window);
      while (!session.Done()) {
        const std::string mod = session.Next().mod;
        EXPECT_EQ(Everything(*built->window), before) << "after the preview of " << mod;
      }
      EXPECT_EQ(session.Count(), built->window->catalogue.ModCatalogue.Count());
      EXPECT_EQ(PreviewAll(*built->window).size(), static_cast<std::size_t>(session.Count()));
      EXPECT_EQ(Everything(*built->window), before);
      EXPECT_EQ(built->dialogs.messages, messages);
      // The streamed message is evaluated only when the expectation fails, so front() is not
      // called on an empty list.
      EXPECT_TRUE(seen.empty()) << "the design's window changed " << seen.front()->name;
    }
  }
}

TEST_F(PreviewTest, EveryModificationIsTriedWhateverTheListShows) {
  const struct {
    int category;        // the row of the category filter
    const char* search;  // typed into the modification search
  } cases[] = {{0, "gun"}, {1, "a"}, {0, "nothing like it"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.search);
    const auto built = Build(folder, kDesigns[0]);
    DesignEditor& window = *built->window;
    window.Window().Select(window.Field("ModFilter"), c.category);
    window.Window().SetText(window.Field("ModSearch"), c.search);
    const std::vector<std::string> shown = window.Field("ModList").rows;
    // Shows that the filter really hides rows; if all nine were in view, the next check would
    // prove nothing.
    ASSERT_LT(shown.size(), 9u);
    EXPECT_EQ(PreviewAll(window).size(), 9u);
    EXPECT_EQ(window.Field("ModList").rows, shown);
  }
}

TEST_F(PreviewTest, VerdictsSayWhetherAndWhyAModificationFits) {
  const auto built = Build(folder, kDesigns[3]);
  const std::vector<Preview> previews = PreviewAll(*built->window);

  EXPECT_EQ(Of(previews, "Plating").verdict, Verdict::Fits);
  // The gun's 20 and Relay's 1 on a chassis cost of 50 make 71, and Plating at level 2 adds 8. The
  // suggested cost is 700 times the cost here, before and after.
  EXPECT_EQ(ChangesText(Of(previews, "Plating")), "Armour:1>3 Cost:71>79 CostY:49700>55300");

  const Preview& cargo = Of(previews, "Cargo Bay");
  // Fast is already chosen and takes Speed to 130, over its maximum of 120, yet the one entry is
  // LoadUsed: a trial answers for the excess it brings, not for what the design already had.
  EXPECT_EQ(cargo.verdict, Verdict::Over);
  ASSERT_EQ(cargo.overs.size(), 1u);
  EXPECT_EQ(cargo.overs[0].field, "LoadUsed");
  EXPECT_EQ(cargo.overs[0].limit_value, "50");
  EXPECT_NE(PreviewDescription(cargo).find("Load used 0 → 75 (over Load 50)"), std::string::npos)
      << PreviewDescription(cargo);

  // A text of a Windows-1252 book beside the arrow, both in UTF-8.
  Preview bench;
  // A hexadecimal escape takes in all hexadecimal digits that follow it. Here n and h end the
  // escapes; a word going on with a letter from a to f would need a split literal.
  bench.mod = "B\xE4nke";
  bench.verdict = Verdict::Limit;
  bench.changes = {{"Seating", "driver", "F\xFChrer"}};
  bench.limit_reason = "Seating = 'F\xFChrer' (driver = F\xFChrer)";
  EXPECT_EQ(PreviewDescription(bench),
            "Its limit is not met: Seating = 'Führer' (driver = Führer)\nSeating driver → Führer");

  const Preview& broken = Of(previews, "Broken");
  EXPECT_EQ(broken.verdict, Verdict::Error);
  EXPECT_EQ(broken.reason, "Error in statement 'Accel = 'x' * 2'");

  const Preview& gun = Of(previews, "Big Gun");
  // The gun is already chosen, so its trial is a removal and the verdict says no more than that.
  // Whether its limit holds is told separately: at level 0, "Level < 0" is not met.
  EXPECT_EQ(gun.verdict, Verdict::Chosen);
  EXPECT_FALSE(gun.limit_met);
  EXPECT_EQ(gun.limit, "Level < 0");
  EXPECT_TRUE(Of(previews, "Relay").limit_met);
  EXPECT_EQ(Of(previews, "Relay").verdict, Verdict::Chosen);

  // A drone's markup is a tenth; the kind check box changes inside the recalculation.
  const Preview& drone = Of(previews, "Drone Kit");
  EXPECT_EQ(drone.verdict, Verdict::Fits);
  EXPECT_NE(ChangesText(drone).find("Markup:"), std::string::npos) << ChangesText(drone);
}

TEST_F(PreviewTest, PuttingBackOnlyWhatATrialChangedGivesWhatAFreshCopyGives) {
  folder.Write("Velk.dat", WritingCatalogue());
  for (const Design& design : kWritingDesigns) {
    SCOPED_TRACE(design.name);
    const auto built = Build(folder, design);
    PreviewSession session(*built->window);
    // The rows in view are asked for first; the order must not matter either.
    std::vector<std::string> backwards = built->window->Field("ModList").rows;
    std::reverse(backwards.begin(), backwards.end());
    // Just half of the rows are asked for, so the session has to mix the requested order with its
    // own for the rest.
    backwards.resize(backwards.size() / 2);
    EXPECT_EQ(session.PreviewFirst(backwards), static_cast<int>(backwards.size()));
    EXPECT_EQ(session.PreviewFirst({"Nothing like it"}), 0);
    int count = 0;
    while (!session.Done()) {
      const Preview preview = session.Next();
      SCOPED_TRACE(preview.mod);
      ++count;
      // The fresh session has made no other trial, while the long-running one has made and undone
      // several. Any difference between them is something an earlier trial left behind.
      PreviewSession fresh(*built->window);
      ASSERT_EQ(fresh.PreviewFirst({preview.mod}), 1);
      const Preview expected = fresh.Next();
      EXPECT_EQ(preview.mod, expected.mod);
      EXPECT_EQ(preview.verdict, expected.verdict);
      EXPECT_EQ(preview.changes, expected.changes);
      EXPECT_EQ(preview.reason, expected.reason);
      EXPECT_EQ(preview.limit_met, expected.limit_met);
      EXPECT_EQ(preview.overs.size(), expected.overs.size());
      EXPECT_EQ(Everything(session.Scratch()), Everything(fresh.Scratch()));
    }
    EXPECT_EQ(count, session.Count());
    EXPECT_EQ(session.PreviewFirst(backwards), 0);  // previewed already
  }
}

// The same gun that is Chosen in the other design is a Limit here, because it is added rather than
// removed. The reason quotes the limit as written, and the limit reason adds the values put in: (0
// < 0).
TEST_F(PreviewTest, AModificationWhoseOwnLimitFailsAfterAddingIsALimit) {
  const auto built = Build(folder, kDesigns[0]);
  const std::vector<Preview> previews = PreviewAll(*built->window);
  const Preview& gun = Of(previews, "Big Gun");
  EXPECT_EQ(gun.verdict, Verdict::Limit);
  EXPECT_EQ(gun.reason, "Level < 0");
  EXPECT_EQ(gun.limit_reason, "Level < 0 (0 < 0)");
  EXPECT_EQ(Of(previews, "Fast").verdict, Verdict::Over);
  EXPECT_EQ(Of(previews, "Broken").verdict, Verdict::Error);
}

// Values over their limits come first, then the chosen modifications whose limits fail. Load used
// is 0 + 75 against 50, and Speed is 100 + 30 against 120.
TEST_F(PreviewTest, ProblemsNameValuesOverTheirLimitsAndChosenLimitsNotMet) {
  const auto built = Build(folder, {"overloaded", "Hauler", "Diesel", {"Cargo Bay", "Big Gun", "Fast"}, {}});
  const std::vector<std::string> problems = DesignProblems(*built->window, PreviewAll(*built->window));
  EXPECT_EQ(problems, (std::vector<std::string>{"Load used 75 is over Load 50", "Speed 130 is over Speed max 120",
                                                "Big Gun: its limit is not met: Level < 0 (0 < 0)"}));
  // The window built here is a temporary that lives to the end of the whole expression, long
  // enough for the call.
  EXPECT_TRUE(DesignProblems(*Build(folder, kDesigns[0])->window, {}).empty());
}

}  // namespace
}  // namespace velk::test

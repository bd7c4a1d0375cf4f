// Undo and redo of every kind of change, each user action one step, and the actions that
// change nothing of the design.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "files/html_export.h"
#include "session_fixture.h"

namespace velk::test {
namespace {

using DesignHistoryTest = SessionTest;

class UndoEachChange;

struct UndoCase {
  const char* what;
  std::function<void(UndoEachChange&)> prepare;
  std::function<void(UndoEachChange&)> act;
  const char* label;
};

void PrintTo(const UndoCase& change, std::ostream* out) { *out << change.what; }

class UndoEachChange : public SessionTest, public ::testing::WithParamInterface<UndoCase> {
 public:
  using SessionTest::AddMod;
  using SessionTest::Click;
  using SessionTest::Field;
  using SessionTest::Model;
  using SessionTest::Select;
  using SessionTest::Type;
};

const UndoCase kUndoCases[] = {
    {"chassis", nullptr, [](UndoEachChange& t) { t.Select("ChassisList", "Skiff"); },
     "chassis Skiff"},
    {"engine", [](UndoEachChange& t) { t.Select("ChassisList", "Sedan"); },
     [](UndoEachChange& t) { t.Select("EngineList", "Gasoline"); }, "engine Gasoline"},
    {"add", nullptr, [](UndoEachChange& t) { t.AddMod("Armour Plating"); },
     "add Armour Plating"},
    {"remove",
     [](UndoEachChange& t) {
       t.AddMod("Turbo");
       t.AddMod("Armour Plating");
       t.Select("Mods", "Turbo");
     },
     [](UndoEachChange& t) { t.Click("DelModButton"); }, "remove Turbo"},
    {"level button", [](UndoEachChange& t) { t.AddMod("Turbo"); },
     [](UndoEachChange& t) { t.Click("LevelUp"); }, "level of Turbo"},
    {"typed level", [](UndoEachChange& t) { t.AddMod("Turbo"); },
     [](UndoEachChange& t) { t.Type("Level", "7"); }, "level of Turbo"},
    {"multiplier", nullptr, [](UndoEachChange& t) { t.Click("M_LuxuryC"); },
     "check Luxury"},
    {"factor", [](UndoEachChange& t) { t.Click("M_SpecialC"); },
     [](UndoEachChange& t) { t.Model().SetScroll(t.Field("M_SpecialScroll"), 300); },
     "Restricted factor"},
    {"Strict Values", [](UndoEachChange& t) { t.AddMod("Turbo"); },
     [](UndoEachChange& t) { t.Click("Snap"); }, "check Strict Values"},
    {"name", nullptr, [](UndoEachChange& t) { t.Type("VName", "Racer \"R\""); },
     "name"},
    {"seating", nullptr, [](UndoEachChange& t) { t.Type("Seating", "me + 1"); },
     "Seating"},
    {"entry", nullptr, [](UndoEachChange& t) { t.Type("Entry", "hatch"); }, "Entry"},
};

// The action is one step; undoing it gives back the whole window as it was, redoing it
// the whole window as the action left it, without a word to the user.
TEST_P(UndoEachChange, UndoGivesBackTheWindowAndRedoTheChange) {
  const UndoCase& change = GetParam();
  if (change.prepare) change.prepare(*this);
  const std::vector<std::string> before = DesignWindow();
  const std::string before_text = StateText();
  const std::size_t steps = session->History().Size();

  change.act(*this);
  const std::vector<std::string> after = DesignWindow();
  ASSERT_EQ(session->History().Size(), steps + 1) << "one action, one step";
  EXPECT_EQ(session->History().UndoLabel(), change.label);
  EXPECT_TRUE(session->Modified());

  dialogs.messages.clear();
  session->Undo();
  EXPECT_EQ(StateText(), before_text);
  EXPECT_EQ(DesignWindow(), before);
  EXPECT_EQ(session->History().RedoLabel(), change.label);

  session->Redo();
  EXPECT_EQ(DesignWindow(), after);
  EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
}

INSTANTIATE_TEST_SUITE_P(EveryKind, UndoEachChange, ::testing::ValuesIn(kUndoCases),
                         [](const auto& info) {
                           std::string name = info.param.what;
                           for (char& c : name) {
                             if (c == ' ') c = '_';
                           }
                           return name;
                         });

TEST_F(DesignHistoryTest, ActionsThatLeaveTheDesignAsItWasAreNoStep) {
  AddMod("Turbo");
  const std::size_t steps = session->History().Size();
  const struct {
    const char* what;
    std::function<void()> act;
  } cases[] = {
      {"a modification of the catalogue shown", [&] { Select("ModList", "Winch"); }},
      {"a category filter", [&] { Model().Select(Field("ModFilter"), 4); }},
      {"a chosen modification shown", [&] { Select("Mods", "Turbo"); }},
      {"the level field entered and left", [&] {
         Model().GotFocus(Field("Level"));
         Model().LostFocus(Field("Level"));
       }},
      {"a cost typed", [&] { Model().SetText(Field("CostY"), "12"); }},
      {"the export", [&] { session->Run([&] { ExportHtml(*window, {}); }); }},
  };
  for (const auto& action : cases) {
    action.act();
    EXPECT_EQ(session->History().Size(), steps) << action.what;
  }
}

TEST_F(DesignHistoryTest, AScriptThatChangesTheDesignIsPartOfTheActionThatRanIt) {
  // A modification whose effect renames the vehicle: adding it is one step, and its
  // undo takes back both.
  folder.Write("Velk.dat",
               "C,1,\"Sedan\",4,8,2,0,6,30,0,-1,0,\"2b\",\"2\",0,\"N\",\"\",50\n"
               "E,\"Sedan\",\"Gasoline\",100,160,8,14,60,300,2,8,14,60,25\n"
               "M,1,\"Badge\",1,1,0,\"\",\"\",\"VName = 'Badged'\"\n");
  session.reset();
  window = std::make_unique<DesignEditor>(dialogs, folder.Path());
  session = std::make_unique<DesignSession>(*window, &recovery);
  session->StartUp();
  AddMod("Badge");
  EXPECT_EQ(Text("VName"), "Badged");
  EXPECT_EQ(session->History().Size(), 2u);
  session->Undo();
  EXPECT_EQ(Text("VName"), "Vehicle Name");
  EXPECT_TRUE(window->ChosenMods.Empty());
  EXPECT_FALSE(session->Modified());
}

TEST_F(DesignHistoryTest, TypingIntoOneFieldIsOneStepUntilTheUserMovesOn) {
  for (const char* typed : {"R", "Ra", "Rac"}) Model().SetText(Field("VName"), typed);
  EXPECT_EQ(session->History().Size(), 2u);
  Model().LostFocus(Field("VName"));
  Model().SetText(Field("VName"), "Race");
  EXPECT_EQ(session->History().Size(), 3u);
  session->Undo();
  EXPECT_EQ(Text("VName"), "Rac");
  session->Undo();
  EXPECT_EQ(Text("VName"), "Vehicle Name");
  EXPECT_FALSE(session->Modified()) << "back where the design started";
}

TEST_F(DesignHistoryTest, ANewStepDropsWhatCouldHaveBeenRedone) {
  AddMod("Turbo");
  AddMod("Winch");
  session->Undo();
  EXPECT_EQ(session->History().RedoLabel(), "add Winch");
  AddMod("Armour Plating");
  EXPECT_FALSE(session->History().CanRedo());
  EXPECT_EQ(session->History().UndoLabel(), "add Armour Plating");
}

TEST_F(DesignHistoryTest, UndoBringsBackAChassisThatTheSearchHides) {
  const std::string chassis = Field("ChassisList").SelectedText();
  const std::string engine = Field("EngineList").SelectedText();
  const std::string before = StateText();
  Select("ChassisList", "Skiff");
  Type("ChassisSearch", "skiff");
  const std::vector<std::string>& listed = Field("ChassisList").rows;
  ASSERT_EQ(std::find(listed.begin(), listed.end(), chassis), listed.end());
  session->Undo();
  EXPECT_EQ(StateText(), before);
  EXPECT_EQ(Field("ChassisList").SelectedText(), chassis);
  EXPECT_EQ(Field("EngineList").SelectedText(), engine);
}

TEST_F(DesignHistoryTest, UndoGivesBackTheSelectedModificationAndItsLevel) {
  AddMod("Turbo");
  AddMod("Armour Plating");
  Select("Mods", "Turbo");
  Click("LevelUp");
  Click("LevelUp");
  Select("Mods", "Armour Plating");
  Click("LevelUp");
  session->Undo();
  EXPECT_EQ(Field("Mods").SelectedText(), "Armour Plating");
  EXPECT_EQ(Text("Level"), "0");
  EXPECT_EQ(LevelOf("Turbo"), 2);
  session->Undo();
  EXPECT_EQ(Field("Mods").SelectedText(), "Turbo");
  EXPECT_EQ(Text("Level"), "1");
  EXPECT_EQ(LevelOf("Turbo"), 1);
}

TEST_F(DesignHistoryTest, OpenAndNewStartANewHistoryAndTheOldestStepsGo) {
  for (int i = 0; i < 3; ++i) Click("LevelUp");
  AddMod("Turbo");
  ASSERT_TRUE(session->History().CanUndo());
  dialogs.answers = {Answer::No};  // discard the changes
  session->New();
  EXPECT_FALSE(session->History().CanUndo());

  for (std::size_t i = 0; i < DesignHistory::kMaxSteps + 20; ++i) {
    Model().SetText(Field("VName"), "Name " + std::to_string(i));
    Model().LostFocus(Field("VName"));
  }
  EXPECT_EQ(session->History().Size(), DesignHistory::kMaxSteps + 1);
  static_assert(DesignHistory::kMaxSteps >= 200);
}

// A design with a 2 MB Seating over 500 steps: the history holds what the steps changed,
// not a copy of the design per step, and never more than its bound in bytes, dropping
// the oldest steps.
struct LargeTextCase {
  const char* what;
  bool seating_changes;  // every step changes the 2 MB text itself
};

class LargeTextHistory : public ::testing::TestWithParam<LargeTextCase> {
 protected:
  static constexpr std::size_t kSteps = 500;
  static constexpr std::size_t kSeatingBytes = std::size_t{2} << 20;

  // Step 0 is the state the history starts with.
  static DesignState Step(std::size_t step, bool seating_changes) {
    DesignState state;
    state.design.name = "Step " + std::to_string(step);
    state.design.seating = std::string(kSeatingBytes, 's') + std::to_string(seating_changes ? step : 0);
    // Typed by the user: the text shown is the user's own.
    state.own.seating = state.design.seating;
    return state;
  }
};

void PrintTo(const LargeTextCase& change, std::ostream* out) { *out << change.what; }

// AddressSanitizer keeps freed blocks resident in its quarantine (256 MB by default), so
// the process's memory says nothing about the history there; the bytes it counts still do.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELK_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(VELK_ADDRESS_SANITIZER)
constexpr bool kResidentMemoryTellsTheHistory = false;
#else
constexpr bool kResidentMemoryTellsTheHistory = true;
#endif

// The memory this process holds, as the kernel counts it.
std::size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  std::size_t resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

TEST_P(LargeTextHistory, HoldsWhatTheStepsChangedWithinItsBound) {
  const bool seating_changes = GetParam().seating_changes;
  DesignHistory history;
  history.Start(Step(0, seating_changes));
  const std::size_t resident_before = ResidentBytes();
  for (std::size_t step = 1; step <= kSteps; ++step) history.Record(Step(step, seating_changes));
  // What the history counts is what it holds: no text stays behind uncounted.
  if (kResidentMemoryTellsTheHistory) {
    EXPECT_LT(ResidentBytes() - resident_before, DesignHistory::kMaxBytes + (std::size_t{32} << 20));
  }

  EXPECT_LE(history.Bytes(), DesignHistory::kMaxBytes);
  if (seating_changes) {
    // Each step holds a text of its own: as many stay as the bound has room for, and
    // one step more would not fit.
    EXPECT_GT(history.Size(), DesignHistory::kMaxBytes / kSeatingBytes / 2);
    EXPECT_GT(history.Bytes() + history.Bytes() / history.Size(), DesignHistory::kMaxBytes);
  } else {
    // The one text is held once, and every step stays.
    EXPECT_EQ(history.Size(), kSteps + 1);
    EXPECT_LT(history.Bytes(), kSeatingBytes + kSteps * 1024);
  }
  // The newest steps stayed: undo walks back to the oldest one kept, whole.
  EXPECT_EQ(history.Current().design, Step(kSteps, seating_changes).design);
  std::size_t step = kSteps;
  while (history.CanUndo()) {
    history.Undo();
    --step;
  }
  EXPECT_EQ(step, kSteps + 1 - history.Size());
  EXPECT_EQ(history.Current().design, Step(step, seating_changes).design);
}

const LargeTextCase kLargeTextCases[] = {
    {"the name changes beside the text", false},
    {"the text itself changes", true},
};

INSTANTIATE_TEST_SUITE_P(TwoMegabyteSeating, LargeTextHistory, ::testing::ValuesIn(kLargeTextCases),
                         [](const auto& info) {
                           return info.param.seating_changes ? "TextChanges" : "NameChanges";
                         });

}  // namespace
}  // namespace velk::test

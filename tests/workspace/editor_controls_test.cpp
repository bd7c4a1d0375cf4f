/*
 * Checks that the members of EditorControls are bound to the right controls, both in the user's
 * window and in a scratch copy of it. One test compares addresses: each member against the control
 * found by name, and all reached controls against the window's full list. The other drives the
 * copy through its members as a user would and compares a dump of the original window before and
 * after. A member of the copy bound to the original's control would show up in either test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "workspace/scratch_design.h"
#include "workspace_fixture.h"

namespace velk::test {
namespace {

struct Member {
  // The name to look up in the window, spelled by the macro from the member's own identifier.
  const char* name;
  // Takes the EditorControls as an argument, so one table serves the original window and the copy
  // alike.
  std::function<Control&(EditorControls&)> of;
};

// Each member beside the name it must stand for; the macro spells both from one word,
// so a member bound to another control cannot pass.
#define VELK_MEMBER(field) Member{#field, [](EditorControls& c) -> Control& { return c.field; }}
// A control added to the window must be listed here or belong to a multiplier, or the count at the
// end of the first test no longer agrees.
const Member kMembers[] = {
    VELK_MEMBER(VName),        VELK_MEMBER(ChassisFilter), VELK_MEMBER(ChassisBookFilter),
    VELK_MEMBER(ChassisList),  VELK_MEMBER(EngineList),    VELK_MEMBER(Chassis),
    VELK_MEMBER(Engine),       VELK_MEMBER(Drone),         VELK_MEMBER(Security),
    VELK_MEMBER(Military),     VELK_MEMBER(ModFilter),     VELK_MEMBER(ModBookFilter),
    VELK_MEMBER(ModList),      VELK_MEMBER(AddModButton),  VELK_MEMBER(Book),
    VELK_MEMBER(DelModButton), VELK_MEMBER(Mods),          VELK_MEMBER(LevelLabel),
    VELK_MEMBER(LevelUp),      VELK_MEMBER(Level),         VELK_MEMBER(LevelDown),
    VELK_MEMBER(LevelScroll),  VELK_MEMBER(Body),          VELK_MEMBER(Armour),
    VELK_MEMBER(Handling),     VELK_MEMBER(OffRoad),       VELK_MEMBER(CF),
    VELK_MEMBER(CFMax),        VELK_MEMBER(CFUsed),        VELK_MEMBER(CFLeft),
    VELK_MEMBER(Load),         VELK_MEMBER(LoadMax),       VELK_MEMBER(LoadUsed),
    VELK_MEMBER(LoadLeft),     VELK_MEMBER(Speed),         VELK_MEMBER(SpeedMax),
    VELK_MEMBER(Accel),        VELK_MEMBER(AccelMax),      VELK_MEMBER(Fuel),
    VELK_MEMBER(FuelTypeLabel), VELK_MEMBER(Economy),      VELK_MEMBER(EconomyMax),
    VELK_MEMBER(Seating),      VELK_MEMBER(Entry),         VELK_MEMBER(TOLLabel),
    VELK_MEMBER(TOL),          VELK_MEMBER(SetupTime),     VELK_MEMBER(Sensor),
    VELK_MEMBER(AutonavLabel), VELK_MEMBER(Autonav),       VELK_MEMBER(Sig),
    VELK_MEMBER(PilotLabel),   VELK_MEMBER(Pilot),         VELK_MEMBER(Cost),
    VELK_MEMBER(Markup),       VELK_MEMBER(CostY),         VELK_MEMBER(Snap),
    VELK_MEMBER(Time),         VELK_MEMBER(ChassisSearch), VELK_MEMBER(ModSearch),
};
#undef VELK_MEMBER

// Every control of editor's window reached through its members, each once; a control
// reached by none or twice is a mistake of the members' making.
std::vector<const Control*> Reached(DesignEditor& editor) {
  EditorControls& controls = editor.Controls();
  std::vector<const Control*> reached;
  for (const Member& member : kMembers) reached.push_back(&member.of(controls));
  // A multiplier has its check box in any case, but bar and factor are null where it has none. The
  // limits are left out on purpose: they refer to controls that are already reached, and would
  // count them twice.
  for (const MultiplierFields& multiplier : controls.multipliers) {
    reached.push_back(&multiplier.check_box);
    if (multiplier.bar) reached.push_back(multiplier.bar);
    if (multiplier.factor) reached.push_back(multiplier.factor);
  }
  return reached;
}

// Every state of every control, one line each, for telling whether a window changed.
std::vector<std::string> Dump(const WindowModel& window) {
  std::vector<std::string> lines;
  for (const auto& c : window.Controls()) {
    // The texts and states are joined into one line per control, so a failed comparison names the
    // control that changed.
    std::string line = c->name + " '" + c->text + "' " + std::to_string(c->selected) + " " +
                       std::to_string(c->check_state) + " " + std::to_string(c->scroll_value) + " " +
                       std::to_string(c->visible) + std::to_string(c->enabled) + std::to_string(c->warning);
    // The rows are part of the line, so a modification added to a list shows even when text and
    // selection stay the same.
    for (const std::string& row : c->rows) line += " |" + row;
    lines.push_back(std::move(line));
  }
  return lines;
}

class EditorControlsTest : public WorkspaceTest {
 protected:
  // Leaves Armoured chosen at level 0 and Spoiler still to be added, so that a copy has both a
  // level to raise and a modification to add.
  void StartDesign() {
    StartWith(ChassisLine("Cart", 1, -1) + EngineLine("Cart", "Petrol") + ModLine("Armoured", 1, "Armour = Armour + Level") +
              ModLine("Spoiler", 2, "Handling = Handling + 1"));
    AddMod("Armoured");
  }
};

TEST_F(EditorControlsTest, EachMemberIsTheControlOfItsNameInItsOwnWindow) {
  StartDesign();
  ScratchDesign copy(*window);
  // The copy is checked as well, since its members have to refer to its own window and not to the
  // one it was made from.
  for (DesignEditor* editor : {window.get(), &copy.Window()}) {
    EditorControls& controls = editor->Controls();
    for (const Member& member : kMembers) {
      SCOPED_TRACE(member.name);
      // Addresses are compared, not contents: two different controls may well hold the same text.
      EXPECT_EQ(&member.of(controls), &editor->Window().Get(member.name));
    }
    // The loop below uses one index for both the members and the table, so unequal sizes must end
    // the test before it reads past the shorter one.
    ASSERT_EQ(controls.multipliers.size(), std::size(kMultiplierControls));
    for (std::size_t i = 0; i < controls.multipliers.size(); ++i) {
      const MultiplierControls& table = kMultiplierControls[i];
      const MultiplierFields& fields = controls.multipliers[i];
      SCOPED_TRACE(std::string(table.label));
      EXPECT_EQ(&fields.check_box, &editor->Window().Get(table.check_box));
      // An empty name in the table stands for a missing control and must match a null pointer.
      EXPECT_EQ(fields.bar, table.bar.empty() ? nullptr : &editor->Window().Get(table.bar));
      EXPECT_EQ(fields.factor, table.factor.empty() ? nullptr : &editor->Window().Get(table.factor));
    }
    ASSERT_EQ(controls.limits.size(), std::size(kFieldLimits));
    for (std::size_t i = 0; i < controls.limits.size(); ++i) {
      SCOPED_TRACE(kFieldLimits[i].value);
      EXPECT_EQ(&controls.limits[i].value, &editor->Window().Get(kFieldLimits[i].value));
      EXPECT_EQ(&controls.limits[i].limit, &editor->Window().Get(kFieldLimits[i].limit));
    }
    const std::vector<const Control*> reached = Reached(*editor);
    // Equal sizes of set and list mean that no control is reached twice. The next line then
    // compares with the window's own count. Both are needed: one control reached twice and another
    // missed would still give the right count.
    EXPECT_EQ(std::set<const Control*>(reached.begin(), reached.end()).size(), reached.size());
    EXPECT_EQ(reached.size(), editor->Window().Controls().size());
  }
}

// The copy's handlers and commands reach the copy's controls through its members; the
// design it was copied from sees none of what the copy does.
TEST_F(EditorControlsTest, ACopyWritesOnlyItsOwnControls) {
  StartDesign();
  const std::vector<std::string> before = Dump(Model());
  ScratchDesign copy(*window);
  DesignEditor& scratch = copy.Window();
  // The copy must start out equal to the original, or the differences checked later could not be
  // put down to the actions below.
  EXPECT_EQ(Dump(scratch.Window()), before);

  WindowModel& model = scratch.Window();
  EditorControls& controls = scratch.Controls();
  model.SetCheck(controls.multipliers[3].check_box, 1);
  // The entry used here must have a bar, as its pointer is dereferenced without a test.
  ASSERT_TRUE(model.SetScroll(*controls.multipliers[3].bar, 250));
  model.SetCheck(controls.Snap, 1);
  ASSERT_TRUE(model.SelectText(controls.ModList, "Spoiler"));
  model.Click(controls.AddModButton);
  // Adding Spoiler selects it, so Armoured is selected again for the level button to act on it.
  ASSERT_TRUE(model.SelectText(controls.Mods, "Armoured"));
  model.Click(controls.LevelUp);
  model.GotFocus(controls.Seating);
  model.SetText(controls.Seating, "four seats");
  // Leaving the field is what turns the typed text into the user's own seating, so focus, text and
  // loss of focus have to come in this order.
  model.LostFocus(controls.Seating);
  model.SetText(controls.VName, "Copy");

  EXPECT_EQ(controls.Mods.rows, (std::vector<std::string>{"Armoured", "Spoiler"}));
  EXPECT_EQ(controls.Level.text, "1");
  // The left side is the copy's markup, the right side the original's, which the tick and the bar
  // must not have touched.
  EXPECT_NE(controls.Markup.text, Text("Markup"));
  EXPECT_EQ(Dump(Model()), before);
  EXPECT_EQ(LevelOf("Armoured"), 0);
  // The typed seating is kept in the editor and not in a control, so the dump cannot show it and
  // it is checked on its own.
  EXPECT_TRUE(window->SeatingOverride.empty());
}

}  // namespace
}  // namespace velk::test

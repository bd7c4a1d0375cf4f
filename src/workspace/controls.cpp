// The main window's controls: names, kinds, captions and initial states, in the order
// of the window's own tables (design name and chassis choice, modification choice and
// levels, value fields, cost and multipliers, mode), then the search fields.
#include "text/number_text.h"
#include "workspace/design_editor.h"
#include "workspace/multipliers.h"

namespace velk {
namespace {

Control Make(std::string name, ControlKind kind, std::string text = {}) {
  Control c;
  c.name = std::move(name);
  c.kind = kind;
  c.text = std::move(text);
  return c;
}

Control DropDown(std::string name, std::vector<std::string> rows, bool sorted = false) {
  Control c = Make(std::move(name), ControlKind::DropDown);
  c.rows = std::move(rows);
  c.sorted = sorted;
  return c;
}

Control SortedList(std::string name) {
  Control c = Make(std::move(name), ControlKind::List);
  c.sorted = true;
  return c;
}

Control CheckBox(std::string name, std::string caption, bool enabled = true) {
  Control c = Make(std::move(name), ControlKind::CheckBox, std::move(caption));
  c.enabled = enabled;
  return c;
}

Control ScrollBar(std::string name, int min, int max, int step, int value, bool enabled) {
  Control c = Make(std::move(name), ControlKind::ScrollBar);
  c.scroll_min = min;
  c.scroll_max = max;
  c.scroll_step = step;
  c.scroll_value = value;
  c.enabled = enabled;
  return c;
}

Control Hidden(Control c) {
  c.visible = false;
  return c;
}

Control Disabled(Control c) {
  c.enabled = false;
  return c;
}

}  // namespace

void DesignEditor::BuildControls() {
  using K = ControlKind;
  WindowModel& w = window_;

  // Design name and chassis choice.
  w.Add(Make("VName", K::TextField, "Vehicle Name"));
  w.Add(DropDown("ChassisFilter", {"All", "All Drones", "All Vehicles", "Bikes", "Ground vehicles",
                                   "Water craft", "Hovercraft", "Aircraft"}));
  w.Add(DropDown("ChassisBookFilter", {}, true));
  w.Add(SortedList("ChassisList"));
  w.Add(SortedList("EngineList"));
  w.Add(Hidden(Make("Chassis", K::TextField, "Chassis")));
  w.Add(Hidden(Make("Engine", K::TextField, "Engine")));
  w.Add(CheckBox("Drone", "Drone", false));
  w.Add(CheckBox("Security", "Security", false));
  w.Add(CheckBox("Military", "Military", false));

  // Modification choice and levels.
  w.Add(DropDown("ModFilter",
                 {"All", "Design Options", "Engine Customization", "Control Systems", "Protective Systems",
                  "Signature", "Weapon Mounts", "Electronic Systems", "Accessories", "Other"}));
  w.Add(DropDown("ModBookFilter", {}, true));
  w.Add(SortedList("ModList"));
  w.Add(Make("AddModButton", K::Button, "&Add"));
  w.Add(Make("Book", K::ReadOnlyField));
  w.Add(Make("DelModButton", K::Button, "&Remove"));
  w.Add(SortedList("Mods"));
  w.Add(Make("LevelLabel", K::Label, "Level"));
  w.Add(Make("LevelUp", K::Button, "+"));
  w.Add(Make("Level", K::TextField, "0"));
  w.Add(Make("LevelDown", K::Button, "-"));
  w.Add(Hidden(ScrollBar("LevelScroll", -32768, 0, 1, 0, true)));

  // Value fields, row by row as the window shows them.
  for (const char* name :
       {"Body", "Armour", "Handling", "OffRoad", "CF", "CFMax", "CFUsed", "CFLeft", "Load", "LoadMax",
        "LoadUsed", "LoadLeft", "Speed", "SpeedMax", "Accel", "AccelMax", "Fuel"}) {
    w.Add(Make(name, K::ReadOnlyField, "0"));
  }
  w.Add(Make("FuelTypeLabel", K::Label));
  w.Add(Make("Economy", K::ReadOnlyField, "0"));
  w.Add(Make("EconomyMax", K::ReadOnlyField, "0"));
  w.Add(Make("Seating", K::TextField));
  w.Add(Make("Entry", K::TextField));
  w.Add(Make("TOLLabel", K::Label, "Profile"));
  w.Add(Make("TOL", K::ReadOnlyField, "N"));
  w.Add(Make("SetupTime", K::ReadOnlyField, "0"));
  w.Add(Make("Sensor", K::ReadOnlyField, "0"));
  w.Add(Make("AutonavLabel", K::Label, "Autonav"));
  w.Add(Make("Autonav", K::ReadOnlyField, "0"));
  w.Add(Make("Sig", K::ReadOnlyField, "0"));
  w.Add(Make("PilotLabel", K::Label, "Pilot"));
  w.Add(Make("Pilot", K::ReadOnlyField, "0"));

  // Cost and multipliers. The factors' starting texts are in the user's separator, as
  // every factor that a scroll bar writes later.
  w.Add(Make("Cost", K::TextField, "0"));
  w.Add(Make("Markup", K::ReadOnlyField, "1"));
  w.Add(Make("CostY", K::TextField, "0"));
  w.Add(CheckBox("Snap", "Strict Values"));
  for (const MultiplierControls& multiplier : kMultiplierControls) {
    w.Add(CheckBox(std::string(multiplier.check_box), std::string(multiplier.caption)));
    if (multiplier.factor.empty()) continue;
    w.Add(ScrollBar(std::string(multiplier.bar), multiplier.bar_min, multiplier.bar_max, multiplier.bar_step,
                    multiplier.bar_start, false));
    w.Add(Disabled(Make(std::string(multiplier.factor), K::ReadOnlyField, LocalNumberText(multiplier.start_factor))));
  }

  // Mode: read by nothing but scripts and templates.
  w.Add(Hidden(DropDown("Time", {"Design", "Customize"})));

  // Search fields above the chassis and modification lists; they narrow what the
  // filters passed.
  w.Add(Make("ChassisSearch", K::TextField));
  w.Add(Make("ModSearch", K::TextField));
}

}  // namespace velk

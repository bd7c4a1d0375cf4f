// The main window's controls: names, kinds, captions and initial states, in the order
// of the window's own tables (design name and chassis choice, modification choice and
// levels, value fields, cost and multipliers, mode), then the search fields.
#include <utility>

#include "text/number_text.h"
#include "workspace/editor_controls.h"

namespace velk {
namespace {

// Every builder below starts from this one. A field it does not set keeps the default that Control
// gives it, so a kind that needs a sort flag, a range or another enabled state sets it on the
// returned copy before the copy is added to the window.
Control Make(std::string name, ControlKind kind, std::string text = {}) {
  Control c;
  c.name = std::move(name);
  c.kind = kind;
  c.text = std::move(text);
  return c;
}

// Unsorted rows keep the order given, which other code counts on: Apply selects row 0 of
// ChassisFilter to get "All". The two book filters start with no rows and are marked sorted
// instead.
Control DropDown(std::string name, std::vector<std::string> rows, bool sorted = false) {
  Control c = Make(std::move(name), ControlKind::DropDown);
  c.rows = std::move(rows);
  c.sorted = sorted;
  return c;
}

// A row's place depends on the other names in the list, so Apply selects by text, falling back on
// row 0 for an entry passed over. Mods does not show the order of choosing; ChosenMods, which
// Capture walks, is kept beside it.
Control SortedList(std::string name) {
  Control c = Make(std::move(name), ControlKind::List);
  c.sorted = true;
  return c;
}

// A disabled box still counts: Recalc_Cost reads the check states of Drone, Security and Military,
// which start disabled here.
Control CheckBox(std::string name, std::string caption, bool enabled = true) {
  Control c = Make(std::move(name), ControlKind::CheckBox, std::move(caption));
  c.enabled = enabled;
  return c;
}

// The four numbers are all plain ints, so swapped arguments would compile unnoticed, and nothing
// here clamps the value to the range. LevelScroll, for one, runs from -32768 to 0 and starts at
// its maximum.
Control ScrollBar(std::string name, int min, int max, int step, int value, bool enabled) {
  Control c = Make(std::move(name), ControlKind::ScrollBar);
  c.scroll_min = min;
  c.scroll_max = max;
  c.scroll_step = step;
  c.scroll_value = value;
  c.enabled = enabled;
  return c;
}

// Works on a copy, so it has to wrap the builder inside the call to Add. The control is still
// added and can be found and read like the others.
Control Hidden(Control c) {
  c.visible = false;
  return c;
}

Control Disabled(Control c) {
  c.enabled = false;
  return c;
}

// Starting from "0" gives the field a number to read before the first recalculation.
Control Value(std::string name) { return Make(std::move(name), ControlKind::ReadOnlyField, "0"); }

// The factors' starting texts are in the user's separator, as every factor that a
// scroll bar writes later.
MultiplierFields AddMultiplier(WindowModel& w, const MultiplierControls& multiplier) {
  Control& check_box = w.Add(CheckBox(std::string(multiplier.check_box), std::string(multiplier.caption)));
  // The ambulance ends here, with a box alone. Its null factor makes ConnectCostHandlers and
  // Capture pass over it, and Recalc_Cost adds its fixed 1 without a factor. Recalc_Cost
  // dereferences the factors of the other four unchecked, so their table rows must name one.
  if (multiplier.factor.empty()) return {check_box, nullptr, nullptr};
  // Bar and factor both start disabled; the box's reaction enables them while its state is 1. The
  // bar counts hundredths: at 150 its reaction writes a factor of 1.5.
  Control& bar = w.Add(ScrollBar(std::string(multiplier.bar), multiplier.bar_min, multiplier.bar_max,
                                 multiplier.bar_step, multiplier.bar_start, false));
  Control& factor =
      w.Add(Disabled(Make(std::string(multiplier.factor), ControlKind::ReadOnlyField,
                          LocalNumberText(multiplier.start_factor))));
  // The reference and both pointers are kept while more controls are added, so the model must not
  // move a control once it holds it.
  return {check_box, &bar, &factor};
}

// The array is filled in one expression because MultiplierFields holds a reference and cannot be
// made empty and assigned later. Its order is the table's, which the places in Recalc_Cost index.
template <std::size_t... I>
std::array<MultiplierFields, sizeof...(I)> AddMultipliers(WindowModel& w, std::index_sequence<I...>) {
  // A braced list runs its parts in order, so the controls are added in the table's.
  return {AddMultiplier(w, kMultiplierControls[I])...};
}

// Adds nothing: it looks up by name controls that are already in the window, so the names in
// kFieldLimits must match those given to Add, and it must run after them.
template <std::size_t... I>
std::array<LimitFields, sizeof...(I)> FindLimits(WindowModel& w, std::index_sequence<I...>) {
  return {LimitFields{w.Get(kFieldLimits[I].value), w.Get(kFieldLimits[I].limit)}...};
}

}  // namespace

// Each member is bound to the control that Add returns. C++ initialises members in the order the
// class declares them, not the order written here, so the declarations decide the order of the
// controls and must keep limits after the fields it looks up. Reactions are not attached here;
// those of the multipliers come from ConnectCostHandlers.
EditorControls::EditorControls(WindowModel& w)
    :  // Design name and chassis choice.
      VName(w.Add(Make("VName", ControlKind::TextField, "Vehicle Name"))),
      ChassisFilter(w.Add(DropDown("ChassisFilter", {"All", "All Drones", "All Vehicles", "Bikes", "Ground vehicles",
                                                     "Water craft", "Hovercraft", "Aircraft"}))),
      ChassisBookFilter(w.Add(DropDown("ChassisBookFilter", {}, true))),
      ChassisList(w.Add(SortedList("ChassisList"))),
      EngineList(w.Add(SortedList("EngineList"))),
      Chassis(w.Add(Hidden(Make("Chassis", ControlKind::TextField, "Chassis")))),
      Engine(w.Add(Hidden(Make("Engine", ControlKind::TextField, "Engine")))),
      Drone(w.Add(CheckBox("Drone", "Drone", false))),
      Security(w.Add(CheckBox("Security", "Security", false))),
      Military(w.Add(CheckBox("Military", "Military", false))),

      // Modification choice and levels.
      ModFilter(w.Add(DropDown("ModFilter", {"All", "Design Options", "Engine Customization", "Control Systems",
                                             "Protective Systems", "Signature", "Weapon Mounts",
                                             "Electronic Systems", "Accessories", "Other"}))),
      ModBookFilter(w.Add(DropDown("ModBookFilter", {}, true))),
      ModList(w.Add(SortedList("ModList"))),
      AddModButton(w.Add(Make("AddModButton", ControlKind::Button, "&Add"))),
      Book(w.Add(Make("Book", ControlKind::ReadOnlyField))),
      DelModButton(w.Add(Make("DelModButton", ControlKind::Button, "&Remove"))),
      Mods(w.Add(SortedList("Mods"))),
      LevelLabel(w.Add(Make("LevelLabel", ControlKind::Label, "Level"))),
      LevelUp(w.Add(Make("LevelUp", ControlKind::Button, "+"))),
      Level(w.Add(Make("Level", ControlKind::TextField, "0"))),
      LevelDown(w.Add(Make("LevelDown", ControlKind::Button, "-"))),
      LevelScroll(w.Add(Hidden(ScrollBar("LevelScroll", -32768, 0, 1, 0, true)))),

      // Value fields, row by row as the window shows them.
      Body(w.Add(Value("Body"))),
      Armour(w.Add(Value("Armour"))),
      Handling(w.Add(Value("Handling"))),
      OffRoad(w.Add(Value("OffRoad"))),
      CF(w.Add(Value("CF"))),
      CFMax(w.Add(Value("CFMax"))),
      CFUsed(w.Add(Value("CFUsed"))),
      CFLeft(w.Add(Value("CFLeft"))),
      Load(w.Add(Value("Load"))),
      LoadMax(w.Add(Value("LoadMax"))),
      LoadUsed(w.Add(Value("LoadUsed"))),
      LoadLeft(w.Add(Value("LoadLeft"))),
      Speed(w.Add(Value("Speed"))),
      SpeedMax(w.Add(Value("SpeedMax"))),
      Accel(w.Add(Value("Accel"))),
      AccelMax(w.Add(Value("AccelMax"))),
      Fuel(w.Add(Value("Fuel"))),
      FuelTypeLabel(w.Add(Make("FuelTypeLabel", ControlKind::Label))),
      Economy(w.Add(Value("Economy"))),
      EconomyMax(w.Add(Value("EconomyMax"))),
      Seating(w.Add(Make("Seating", ControlKind::TextField))),
      Entry(w.Add(Make("Entry", ControlKind::TextField))),
      TOLLabel(w.Add(Make("TOLLabel", ControlKind::Label, "Profile"))),
      TOL(w.Add(Make("TOL", ControlKind::ReadOnlyField, "N"))),
      SetupTime(w.Add(Value("SetupTime"))),
      Sensor(w.Add(Value("Sensor"))),
      AutonavLabel(w.Add(Make("AutonavLabel", ControlKind::Label, "Autonav"))),
      Autonav(w.Add(Value("Autonav"))),
      Sig(w.Add(Value("Sig"))),
      PilotLabel(w.Add(Make("PilotLabel", ControlKind::Label, "Pilot"))),
      Pilot(w.Add(Value("Pilot"))),

      // Cost and multipliers.
      Cost(w.Add(Make("Cost", ControlKind::TextField, "0"))),
      Markup(w.Add(Make("Markup", ControlKind::ReadOnlyField, "1"))),
      CostY(w.Add(Make("CostY", ControlKind::TextField, "0"))),
      Snap(w.Add(CheckBox("Snap", "Strict Values"))),
      multipliers(AddMultipliers(w, std::make_index_sequence<kMultiplierCount>{})),

      // Mode: read by nothing but scripts and templates.
      Time(w.Add(Hidden(DropDown("Time", {"Design", "Customize"})))),

      // Search fields above the chassis and modification lists; they narrow what the
      // filters passed.
      ChassisSearch(w.Add(Make("ChassisSearch", ControlKind::TextField))),
      ModSearch(w.Add(Make("ModSearch", ControlKind::TextField))),

      limits(FindLimits(w, std::make_index_sequence<std::size(kFieldLimits)>{})) {}

}  // namespace velk

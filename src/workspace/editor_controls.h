// The window's controls as the logic reaches them: one member per control, each named as
// the control, resolved once when the controls are made. Names stay for scripts,
// templates and design files, which name fields as data.
#pragma once

#include <array>
#include <iterator>

#include "workspace/multipliers.h"
#include "workspace/value_fields.h"
#include "workspace/window_model.h"

namespace velk {

// One multiplier's controls, in the order of kMultiplierControls; the ambulance has a
// check box only, and no bar or factor.
struct MultiplierFields {
  Control& check_box;
  Control* bar;
  Control* factor;
};

// A value and the limit it must stay under, as kFieldLimits pairs them.
struct LimitFields {
  Control& value;
  Control& limit;
};

struct EditorControls {
  // Adds every control of the window to window, in the order of the window's own
  // tables, and keeps each one. The window model holds its controls for its whole life
  // at fixed addresses; a copy of a design copies the controls' states, never this.
  explicit EditorControls(WindowModel& window);
  EditorControls(const EditorControls&) = delete;
  EditorControls& operator=(const EditorControls&) = delete;

  // Design name and chassis choice.
  Control& VName;
  Control& ChassisFilter;
  Control& ChassisBookFilter;
  Control& ChassisList;
  Control& EngineList;
  Control& Chassis;
  Control& Engine;
  Control& Drone;
  Control& Security;
  Control& Military;

  // Modification choice and levels.
  Control& ModFilter;
  Control& ModBookFilter;
  Control& ModList;
  Control& AddModButton;
  Control& Book;
  Control& DelModButton;
  Control& Mods;
  Control& LevelLabel;
  Control& LevelUp;
  Control& Level;
  Control& LevelDown;
  Control& LevelScroll;

  // Value fields, row by row as the window shows them.
  Control& Body;
  Control& Armour;
  Control& Handling;
  Control& OffRoad;
  Control& CF;
  Control& CFMax;
  Control& CFUsed;
  Control& CFLeft;
  Control& Load;
  Control& LoadMax;
  Control& LoadUsed;
  Control& LoadLeft;
  Control& Speed;
  Control& SpeedMax;
  Control& Accel;
  Control& AccelMax;
  Control& Fuel;
  Control& FuelTypeLabel;
  Control& Economy;
  Control& EconomyMax;
  Control& Seating;
  Control& Entry;
  Control& TOLLabel;
  Control& TOL;
  Control& SetupTime;
  Control& Sensor;
  Control& AutonavLabel;
  Control& Autonav;
  Control& Sig;
  Control& PilotLabel;
  Control& Pilot;

  // Cost and multipliers.
  Control& Cost;
  Control& Markup;
  Control& CostY;
  Control& Snap;
  std::array<MultiplierFields, kMultiplierCount> multipliers;

  // Mode: read by nothing but scripts and templates.
  Control& Time;

  // Search fields above the chassis and modification lists.
  Control& ChassisSearch;
  Control& ModSearch;

  // The value fields that the limits colour, in the order of kFieldLimits.
  std::array<LimitFields, std::size(kFieldLimits)> limits;
};

}  // namespace velk

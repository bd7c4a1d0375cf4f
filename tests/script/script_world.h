// A small world for scripts to run in: a window with the usual value fields and a few
// other kinds of control, a current chassis and engine, chosen modifications, the
// variable stores and dialogs that record what the user was shown.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "script/script_context.h"
#include "script/script_runner.h"
#include "text/number_text.h"
#include "workspace/user_dialogs.h"
#include "workspace/window_model.h"

namespace velk {

// Readable failures: which kind a value is matters as much as what it holds.
inline void PrintTo(const ScriptValue& value, std::ostream* out) {
  switch (value.kind) {
    case ScriptValue::Kind::Empty:
      *out << "empty";
      break;
    case ScriptValue::Kind::Number:
      *out << "number " << FormatNumber(value.number);
      break;
    case ScriptValue::Kind::Boolean:
      *out << "boolean " << (value.boolean ? "true" : "false");
      break;
    case ScriptValue::Kind::Text:
      *out << "text <" << value.text << ">";
      break;
  }
}

namespace test {

inline ScriptValue Num(double number) { return ScriptValue::MakeNumber(number); }
inline ScriptValue Text(std::string text) { return ScriptValue::MakeText(std::move(text)); }
inline ScriptValue Empty() { return ScriptValue::MakeEmpty(); }
inline ScriptValue Bool(bool value) { return ScriptValue::MakeBoolean(value); }

using FieldValues = std::vector<std::pair<std::string, std::string>>;

class ScriptWorld {
 public:
  ScriptWorld() {
    for (const char* name :
         {"Accel", "AccelMax", "Speed", "SpeedMax", "CF", "CFMax", "Load", "Level", "Cost"}) {
      AddControl(name, ControlKind::ReadOnlyField, "0");
    }
    AddControl("TOL", ControlKind::ReadOnlyField, "N");
    AddControl("Seating", ControlKind::TextField, "");
    AddControl("LevelLabel", ControlKind::Label, "Level");
    AddControl("Drone", ControlKind::CheckBox, "Drone");
    Control time = MakeControl("Time", ControlKind::DropDown, "");
    time.rows = {"Design", "Customize"};
    time.selected = 0;
    window.Add(std::move(time));
    Control scroll = MakeControl("M_NCVscroll", ControlKind::ScrollBar, "");
    scroll.scroll_min = 25;
    scroll.scroll_max = 250;
    scroll.scroll_value = 25;
    window.Add(std::move(scroll));

    auto sedan = std::make_shared<ChassisClass>();
    sedan->ChassisName = "Sedan";
    sedan->CF = 20;
    sedan->TOL = "N";
    chassis = sedan;
    auto gasoline = std::make_shared<EngineClass>();
    gasoline->EngineName = "Gasoline";
    gasoline->Economy = 8.1f;
    engine = gasoline;
    for (const char* name : {"Armour Plating", "Turbo"}) {
      auto mod = std::make_shared<ModClass>();
      mod->ModName = name;
      mods.Add(mod, name);
    }
  }

  Control& AddControl(const std::string& name, ControlKind kind, const std::string& text) {
    return window.Add(MakeControl(name, kind, text));
  }

  // Sets value texts as the user would see them, without raising handlers.
  void Show(const FieldValues& values) {
    for (const auto& [name, text] : values) {
      Control& control = window.Get(name);
      if (control.kind == ControlKind::CheckBox) {
        control.check_state = std::stoi(text);
      } else if (control.kind == ControlKind::ScrollBar) {
        control.scroll_value = std::stoi(text);
      } else if (control.IsList()) {
        const auto row = std::find(control.rows.begin(), control.rows.end(), text);
        control.selected = static_cast<int>(row - control.rows.begin());
      } else {
        control.text = text;
      }
    }
  }

  std::string Shows(const std::string& name) { return WindowModel::ValueText(window.Get(name)); }

  ScriptValue Run(const std::string& script) { return RunScript(context, script); }

  WindowModel window;
  ChassisPtr chassis = std::make_shared<ChassisClass>();
  EnginePtr engine = std::make_shared<EngineClass>();
  KeyedCollection<ModPtr> mods;
  CatalogueEdits edits;
  ScriptState state;
  ScriptedDialogs dialogs;
  ScriptContext context{window, chassis, engine, mods, edits, state, dialogs};

 private:
  static Control MakeControl(const std::string& name, ControlKind kind, const std::string& text) {
    Control control;
    control.name = name;
    control.kind = kind;
    control.text = text;
    return control;
  }
};

// The message a failing statement shows.
inline std::string StatementError(const std::string& statement) {
  return "Error in statement '" + statement + "'";
}

// Runs with the comma as decimal separator, as under a German locale, and puts the
// point back afterwards whatever happens.
class CommaSeparator {
 public:
  CommaSeparator() { SetDecimalSeparator(','); }
  ~CommaSeparator() { SetDecimalSeparator('.'); }
  CommaSeparator(const CommaSeparator&) = delete;
  CommaSeparator& operator=(const CommaSeparator&) = delete;
};

}  // namespace test
}  // namespace velk

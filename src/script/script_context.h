// What a script run reaches: the main window's controls by name, the current chassis
// and engine, the design's chosen modifications and their levels, the variable stores,
// and the user,
// who is shown the failures of statements.
#pragma once

#include <deque>

#include "catalogue/catalogue_edits.h"
#include "catalogue/keyed_collection.h"
#include "catalogue/records.h"
#include "script/cut_script.h"
#include "script/window_fields.h"
#include "text/script_value.h"

namespace velk {

// The runner's own state, created on the first run of the program's run.
struct ScriptState {
  bool operator_table_filled = false;
  KeyedCollection<ScriptValue> GlobalStore;
  KeyedCollection<ScriptValue> LocalStore;
  ScriptCuts cuts;
  // What statements are evaluated in, one for each depth of nested runs; a deque, so
  // that a deeper run's lists never move the lists of the runs around it.
  std::deque<StatementWork> statement_work;
  // How deeply script runs are nested inside each other through the window's reactions.
  int run_depth = 0;
  // Set when runs went too deep; every run fails at once until the outermost one ends,
  // so that the statements left at each level cannot start the same descent again.
  bool nesting_overflowed = false;
};

struct ScriptContext {
  WindowFields& window;
  ChassisPtr& current_chassis;
  EnginePtr& current_engine;
  KeyedCollection<ModPtr>& chosen_mods;
  // Where an assignment to a chassis or engine field goes, and each chosen level.
  CatalogueEdits& edits;
  ScriptState& state;
  UserMessages& dialogs;
};

}  // namespace velk

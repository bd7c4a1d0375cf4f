// The checks of a script that need no run, for the people who write the books: what
// cannot be evaluated as it stands (an operator without its value, a text in single
// quotes left open), names that reach nothing (a window field or record field that does
// not exist, a variable that nothing assigns), and a limit that can only give a text.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/finding.h"

namespace velk {

// The names a script may reach besides its own local variables.
struct KnownNames {
  void AddWindowField(std::string_view name);

  std::vector<std::string> window_fields;
  std::set<std::string> window_field_keys;  // folded, since fields are found without regard to case
  std::set<std::string> global_variables;   // folded; assigned by some script of the catalogue
};

struct ScriptProblem {
  std::size_t offset = 0;  // of the token at fault, in the script
  Severity severity = Severity::Error;
  std::string reason;
};

enum class ScriptRole { Limit, Effect };

// Each problem once, at its first token, in the order of the script.
std::vector<ScriptProblem> CheckScript(std::string_view script, ScriptRole role, const KnownNames& names);

// What a script reaches that a trial of its modification alone, at its starting level,
// does not show: the other modifications chosen (through a global variable or the m.
// scope), the level, and the chassis and engine records, whose fields the next
// recalculation copies into the window.
struct ScriptReach {
  bool other_modifications = false;
  bool level = false;
  bool record_writes = false;
};
ScriptReach WhatScriptReaches(std::string_view script);

// Adds the global variables that the script assigns, folded, to the set.
void CollectGlobalAssignments(std::string_view script, std::set<std::string>& globals);

// The name among the candidates that is nearest to the name without being it, when it
// is close enough to be a slip of the keyboard; empty when none is.
std::string NearestName(std::string_view name, const std::vector<std::string>& candidates, bool fold_case);

}  // namespace velk

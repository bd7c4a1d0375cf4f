// The one entry point through which the program runs expression-language text: the
// effect and limit scripts of modifications and the fields of the HTML template.
#pragma once

#include <stdexcept>
#include <string_view>

#include "script/script_context.h"
#include "text/script_value.h"

namespace velk {

// A script that cannot be split or run at all (longer than the 16-bit limit, or nested
// too deeply inside other runs); no statement of it has run.
class ScriptRunFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs or recalculations nested too deeply inside each other: the whole descent is
// abandoned, not just its deepest step.
class NestingFailure : public ScriptRunFailure {
 public:
  using ScriptRunFailure::ScriptRunFailure;
};

// Splits the script at ";" outside double quotes, runs each statement against the
// context and returns the last statement's value, a text without its enclosing single
// quotes; 0 for the empty script. Failing statements are shown to the user and the run
// goes on. Throws ScriptRunFailure only as said above.
ScriptValue RunScript(ScriptContext& context, std::string_view script);

// Empties the local, then the global variables.
void ClearVariables(ScriptState& state);

// Whether a limit script's result allows the level: boolean true or the number -1.
// A text is read as a number first; throws ScriptRunFailure for a text that is not one.
bool LimitMet(const ScriptValue& result);

// A result as the export and the companion tool write it: a number in its text form,
// a text as it is, the empty value as nothing.
std::string ResultText(const ScriptValue& result);

}  // namespace velk

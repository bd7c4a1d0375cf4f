// What a token means: a number, a quoted text, a field of the main window, a field of
// the current chassis or engine, a global or local script variable, or a field of one
// of the chosen modifications. Every operand is read, and every assignment made, here.
#pragma once

#include <string>
#include <string_view>

#include "script/script_context.h"
#include "script/tokens.h"
#include "text/script_value.h"

namespace velk {

// The value of a token. Never fails: a lookup that finds nothing gives the empty value
// (unqualified names, unknown scopes, rejected number texts) or 0 (qualified names).
ScriptValue GetVariable(ScriptContext& context, const TokenEntry& token);
ScriptValue GetVariable(ScriptContext& context, std::string_view token);
// Why a name token read as nothing, for the reason of a failure that it led to: a
// scope that does not exist, a chosen modification that Global.modindex does not point
// at, a record or variable without that field, a window without that field. Empty when
// the token is no name or its lookup found something.
std::string WhyNothing(ScriptContext& context, const TokenEntry& token);
// The value that an operator's result reads as when it is an operand in turn.
ScriptValue ReadComputed(ScriptContext& context, const ScriptValue& computed);
// The same for a computed number, the most common result.
ScriptValue ReadComputedNumber(double computed);

// Assigns value to the variable that name denotes. Never fails: a target that is not
// there or refuses the value stays as it was. A window field's handler runs before this
// returns and may start further script runs; a ScriptRunFailure of theirs (runs nested
// too deeply) passes through, so that the whole chain of runs stops.
void SetVariable(ScriptContext& context, std::string_view name, const ScriptValue& value);
// The same for a raw token, straight to the field it names when it has its place.
void SetVariable(ScriptContext& context, const TokenEntry& target, const ScriptValue& value);

}  // namespace velk

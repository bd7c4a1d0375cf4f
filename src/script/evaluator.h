// One statement of a script: cut into tokens, operators applied level by level, the
// value of what remains returned.
#pragma once

#include <string_view>

#include "script/cut_script.h"
#include "script/script_context.h"
#include "text/script_value.h"

namespace velk {

// Evaluates the statement against the context. A failing statement (a missing operand,
// a text in arithmetic, division by zero, an overflow, an undefined power, a malformed
// pattern, a statement beyond the 16-bit limits) shows "Error in statement '...'" and
// is worth the empty value; what it had done before it failed stays done. Only the
// ScriptRunFailure of a nested run that an assignment started passes through.
ScriptValue EvalStatement(ScriptContext& context, std::string_view statement);
// The same for a statement cut already.
ScriptValue EvalStatement(ScriptContext& context, const CutStatement& statement);

}  // namespace velk

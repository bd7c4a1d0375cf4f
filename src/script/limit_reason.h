// Why a limit is not met, in words a user can check: the parts of its last statement
// that fail, each with the values it compared ("Armour <= Body * 2 (10 <= 8)").
#pragma once

#include <string>
#include <string_view>

#include "script/script_context.h"

namespace velk {

// Runs the parts of the limit again in context, whose window must be where the limit
// was found not met (the level of its modification in the Level field); the statements
// before the last run before each part. A limit whose last statement joins parts with
// && or || gives each part that fails on its own; a single comparison gives itself with
// its two sides' values; any other part gives its value; a part that fails to run gives
// why. The failures are not shown to the user.
std::string LimitReason(ScriptContext& context, std::string_view limit);

}  // namespace velk

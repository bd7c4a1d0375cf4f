// What a chassis or an engine brings, in a few lines for its row's tooltip: its main
// values, its texts and its remarks, so that a user chooses knowing what each is.
#pragma once

#include <string>

#include "catalogue/records.h"

namespace velk {

// "Buggy (book Shop)\nHandling 3, off-road 4; body 2, armour 1; CF 10 of 20\n...".
std::string ChassisSummary(const ChassisClass& chassis);
// "Electric (book Shop)\nSpeed 100 of 120; acceleration 8 of 10; load 50 of 100\n...".
std::string EngineSummary(const EngineClass& engine);

}  // namespace velk

// The steps of each value field in its tooltip and accessible description, before what
// the field is: "Load used 90: 0 base, +60 Armoured Turret Ring, +30 Riot Grille".
#pragma once

#include "ui/window_binding.h"
#include "workspace/breakdown.h"

namespace velk::ui {

// Shows the steps of the last recalculation that recorder recorded.
void ShowValueSteps(const WindowBinding& binding, const BreakdownRecorder& recorder);

}  // namespace velk::ui

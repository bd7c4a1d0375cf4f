// What each chosen modification's row shows besides its name: its level as the design
// holds it, what it contributes to the values as the last recalculation recorded it, and
// whether its limit is met as the previews of what fits found it, the Problems area's
// source. Read once a recalculation and once the previews are done, never while drawing.
#pragma once

#include <QListWidget>

#include "ui/what_fits_view.h"
#include "workspace/breakdown.h"
#include "workspace/design_editor.h"

namespace velk::ui {

// Gives the Mods list the delegate that draws its rows.
void DrawChosenMods(QListWidget& mods);

// Every row of the Mods list told its level, contribution and limit, in its data for the
// delegate, its tooltip (beginning with the whole name, which the row may cut short) and
// its accessible description. Without previews yet, no row has a mark.
void ShowChosenMods(QListWidget& mods, const DesignEditor& design, const BreakdownRecorder& recorder,
                    const WhatFitsView* previews);

}  // namespace velk::ui

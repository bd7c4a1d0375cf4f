// The icons of the verdicts: a shape and a sign of their own for each, so that they
// tell apart without colour, filled in colours that read on light and dark lists alike.
#pragma once

#include <QColor>
#include <QIcon>

#include "workspace/preview.h"

namespace velk::ui {

QIcon VerdictIcon(Verdict verdict);
QColor VerdictColour(Verdict verdict);

}  // namespace velk::ui

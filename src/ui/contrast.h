// Colours that stay legible: the contrast ratio that WCAG defines, and a colour moved
// towards legibility on a given background, so that the program's own colours read in
// a light theme and a dark one alike.
#pragma once

#include <QColor>

namespace velk::ui {

// The contrast ratio of two colours, from 1 to 21.
double Contrast(const QColor& a, const QColor& b);

// The colour made lighter on a dark background or darker on a light one, keeping its
// hue, until it reads with at least the contrast of WCAG AA for text (4.5:1).
QColor LegibleOn(const QColor& colour, const QColor& background);

}  // namespace velk::ui

// Colours that stay legible: the contrast ratio that WCAG defines, and a colour moved
// towards legibility on a given background, so that the program's own colours read in
// a light theme and a dark one alike.
#pragma once

#include <QColor>

namespace velk::ui {

// The contrasts of WCAG AA: for text, and for the parts of a control that a user must
// see to use it (a box's outline, a scroll bar's handle).
inline constexpr double kTextContrast = 4.5;
inline constexpr double kControlContrast = 3.0;

// The contrast ratio of two colours, from 1 to 21.
double Contrast(const QColor& a, const QColor& b);

// The colour made lighter on a dark background or darker on a light one, keeping its
// hue, until it reads with at least the given contrast (that of text unless told).
QColor LegibleOn(const QColor& colour, const QColor& background, double contrast = kTextContrast);

}  // namespace velk::ui

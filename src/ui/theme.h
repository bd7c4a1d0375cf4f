// The window's themes: the system's own look, or Qt's Fusion style in a light or a dark
// palette. The choice is kept in the user's settings. The colour the program paints
// itself, the warning colour of values and levels, follows the palette.
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

namespace velk::ui {

enum class Theme { System, Light, Dark };

// The theme kept in the settings (System when none or an unknown one is kept).
Theme SavedTheme();
void SaveTheme(Theme theme);

// The background of a value or level that breaks a limit: light red behind the dark
// text of a light palette, dark red behind the light text of a dark one. Both keep a
// contrast of at least 4.5:1 (WCAG AA) with their palette's text: light red
// (255, 192, 192) under black text gives 13.5:1, dark red (122, 31, 31) under the dark
// palette's text (240, 240, 240) 9.0:1.
QColor WarningColour(const QPalette& palette);

// Applies a theme to the whole application while it lives, with the outlines of boxes
// and scroll bars made to show (ContrastStyle), and gives the system's look back when
// it goes.
class ApplicationTheme {
 public:
  ApplicationTheme();
  ~ApplicationTheme();
  ApplicationTheme(const ApplicationTheme&) = delete;
  ApplicationTheme& operator=(const ApplicationTheme&) = delete;

  void Apply(Theme theme);
  Theme Current() const { return current_; }

 private:
  QString system_style_;
  QPalette system_palette_;
  Theme current_ = Theme::System;
  bool applied_ = false;
};

}  // namespace velk::ui

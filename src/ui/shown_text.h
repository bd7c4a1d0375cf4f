// What the window shows of a text that a design, a book or the user may make as long as
// they like. A window title or a menu item goes to the window server, which refuses a
// request beyond its size (under X11 by closing the program's connection), and a line of
// millions of characters tells nobody anything; the design itself keeps the whole text.
#pragma once

#include <QString>

namespace velk::ui {

// The most that a name is shown with in the window title and in menu items.
inline constexpr qsizetype kShownNameLength = 120;
// The most that one line of a message box is shown with.
inline constexpr qsizetype kShownMessageLineLength = 2000;

// The text itself when it has at most `most` characters; otherwise its beginning and its
// end around an ellipsis, `most` characters in all, never splitting a character that
// takes two UTF-16 units.
QString Shortened(const QString& text, qsizetype most);

}  // namespace velk::ui

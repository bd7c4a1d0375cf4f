// The main window by keyboard: Tab visits the controls the user can change, in the
// order the window reads (left side top to bottom, then the right side), and skips the
// read-only value fields; the arrow keys move through the value fields row by row, so
// that a screen reader reads every value from the costs down; and they move a focused
// scroll bar by its step. A focused read-only field shows its text selected, and a
// focused scroll bar a frame, so that the focus is always visible. Enter adds the
// modification row that has the focus, Delete removes the chosen one, and Down in a
// search field goes on into its list.
#pragma once

namespace velk::ui {

class WindowBinding;

void ArrangeKeyboard(const WindowBinding& binding);

}  // namespace velk::ui

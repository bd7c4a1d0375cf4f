// The main window on its screen: the first window as large as the screen allows, and
// every restored place fitted into the screen's available area, so that a size kept on a larger screen or at another
// scale never leaves part of the window off the screen.
#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

namespace velk::ui {

// The place of a window's frame moved, and made smaller where it must, to lie inside area.
QRect FitIntoArea(const QRect& frame, const QRect& area);

// The window's frame fitted into the available area of its screen. Before the window is
// first shown the window system has not told its frame yet; a title bar's height is
// allowed for then.
void FitIntoScreen(QWidget& window);

// The window as large as the available area of its screen, its frame filling it: the
// first window of a user without a kept place. Run again once the window is shown, it
// takes the frame the window system really drew.
void FillScreen(QWidget& window);

// The frame around a window's contents: what the window system drew around a shown
// window, or the allowance for a title bar before it is shown.
QMargins FrameMargins(const QWidget& window);

}  // namespace velk::ui

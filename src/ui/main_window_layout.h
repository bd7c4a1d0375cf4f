// Where the main window's controls stand: the design name and the chassis choice upper
// left, the modifications and levels lower left, the costs top right, the value fields
// on the right with their captions and column headings, the multipliers bottom right.
// Splitters divide the chassis from the modifications ("ListSplitter") and the lists
// from the value panel ("SideSplitter"). Smaller than the content needs, one area
// scrolls each way: the whole design ("DesignArea") while even the lists do not fit, else
// the value panel ("ValuePanel") alone; the problems scroll within a bounded height.
// The value panel is the first tab of "ValueTabs", whose tab bar shows only while a page
// stands beside it.
#pragma once

#include <QSize>

class QScrollArea;
class QWidget;

namespace velk::ui {

class WindowBinding;

// Lays the bound widgets out in central. Controls the arrangement does not know are
// added in a row of their own at the bottom, so that no control is ever lost.
// Widgets of the window that are not controls of its model; any may be null.
struct ExtraWidgets {
  QWidget* above_mod_list = nullptr;
  QWidget* under_values = nullptr;
};

void ArrangeMainWindow(const WindowBinding& binding, QWidget* central, const ExtraWidgets& extras = {});

// The room the value panel needs to show all of itself without scrolling.
QSize ValuePanelNeeds(const QScrollArea* panel);

}  // namespace velk::ui

// Two kinds of control that Qt's own accessibility misdescribes, described again for
// assistive tools: on Linux a drop-down list is named by the row it shows ("All",
// "All"...), which drowns the name it was given; and a read-only text field calls
// itself editable as well as read-only.
#pragma once

namespace velk::ui {

// Installs, once for the program, the descriptions of drop-down lists and read-only
// text fields; before the first of them is made, for Qt keeps the first description.
void DescribeMisreadControls();

}  // namespace velk::ui

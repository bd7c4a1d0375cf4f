// What an assistive tool says of each control of the main window: a name taken from
// what a sighted user reads beside the control, and a description that is also the
// control's tooltip. Check boxes and buttons with a caption of words are named by it.
#pragma once

namespace velk::ui {

class WindowBinding;

void DescribeControls(const WindowBinding& binding);

}  // namespace velk::ui

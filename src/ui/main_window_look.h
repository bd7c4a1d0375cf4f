// The look of single controls of the main window that their kind alone does not give:
// the level buttons' large bold signs, the centred bold level, the bordered read-only
// fields (the book in the window's face colour), the vertical level store and the
// search fields' hint.
#pragma once

class QLineEdit;

namespace velk::ui {

class WindowBinding;

void ApplyMainWindowLook(const WindowBinding& binding);
// A read-only field in the window's face colour; again after every change of theme.
void ApplyFaceColour(QLineEdit* field);

}  // namespace velk::ui

// The look of single controls of the main window that their kind alone does not give:
// the level buttons' large bold signs, the centred bold level, the bordered read-only
// fields, the vertical level store and the widths of the narrow fields.
#pragma once

namespace velk::ui {

class WindowBinding;

void ApplyMainWindowLook(const WindowBinding& binding);

}  // namespace velk::ui

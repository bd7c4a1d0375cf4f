// Scroll bars: range, step and position. The arrows and the track move by the step,
// dragging sets any whole value; every move the user makes goes to the model, which
// raises the handler only when the value really changed.
#pragma once

#include <QScrollBar>

#include "ui/control_binder.h"

namespace velk::ui {

class ScrollBinder : public ControlBinder {
 public:
  ScrollBinder(WindowModel& model, Control& control, QScrollBar* bar);

 protected:
  void DrawValue() override;

 private:
  QScrollBar* bar_;
};

}  // namespace velk::ui

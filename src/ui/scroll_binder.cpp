#include "ui/scroll_binder.h"

namespace velk::ui {

ScrollBinder::ScrollBinder(WindowModel& model, Control& control, QScrollBar* bar)
    : ControlBinder(model, control, bar), bar_(bar) {
  // Drawing blocks the bar's signals, so every value change that arrives is the user's.
  // A disabled bar takes no value from the user, whatever the way: an assistive tool
  // can set the value of a bar that the mouse and keys cannot reach.
  connect(bar_, &QScrollBar::valueChanged, this, [this](int value) {
    if (control_.enabled) model_.SetScroll(control_, value);
    Draw();
  });
}

void ScrollBinder::DrawValue() {
  bar_->setRange(control_.scroll_min, control_.scroll_max);
  bar_->setSingleStep(control_.scroll_step);
  bar_->setPageStep(control_.scroll_step);
  bar_->setValue(control_.scroll_value);
}

}  // namespace velk::ui

#include "ui/button_binders.h"

#include "ui/file_text.h"

namespace velk::ui {

CheckBinder::CheckBinder(WindowModel& model, Control& control, QCheckBox* box)
    : ControlBinder(model, control, box), box_(box) {
  // Every way the user changes the box (mouse, space bar, an assistive tool's toggle)
  // changes its state; the program's own changes arrive with the signals blocked.
  connect(box_, &QCheckBox::stateChanged, this, [this] {
    model_.Click(control_);
    Draw();
  });
}

void CheckBinder::DrawValue() {
  box_->setText(FromFileText(control_.text));
  switch (control_.check_state) {
    case 1: box_->setCheckState(Qt::Checked); break;
    case 2: box_->setCheckState(Qt::PartiallyChecked); break;
    default: box_->setCheckState(Qt::Unchecked); break;
  }
}

ButtonBinder::ButtonBinder(WindowModel& model, Control& control, QPushButton* button)
    : ControlBinder(model, control, button), button_(button) {
  // In the main window Enter belongs to the fields that commit on it, not to a button.
  button_->setAutoDefault(false);
  connect(button_, &QPushButton::clicked, this, [this] {
    model_.Click(control_);
    Draw();
  });
}

void ButtonBinder::DrawValue() { button_->setText(FromFileText(control_.text)); }

}  // namespace velk::ui

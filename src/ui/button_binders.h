// Check boxes and buttons: their captions, and the user's click handed to the model.
#pragma once

#include <QCheckBox>
#include <QPushButton>

#include "ui/control_binder.h"

namespace velk::ui {

// The model decides the new state of a clicked box; the widget shows what it decided.
class CheckBinder : public ControlBinder {
 public:
  CheckBinder(WindowModel& model, Control& control, QCheckBox* box);

 protected:
  void DrawValue() override;

 private:
  QCheckBox* box_;
};

class ButtonBinder : public ControlBinder {
 public:
  ButtonBinder(WindowModel& model, Control& control, QPushButton* button);

 protected:
  void DrawValue() override;

 private:
  QPushButton* button_;
};

}  // namespace velk::ui

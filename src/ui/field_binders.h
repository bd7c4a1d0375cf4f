// Text fields, read-only fields and labels.
#pragma once

#include <QLabel>
#include <QLineEdit>

#include "ui/control_binder.h"

namespace velk::ui {

// A text field hands every edit to the model as the field's new text; a read-only
// field only shows its text.
class LineEditBinder : public ControlBinder {
 public:
  LineEditBinder(WindowModel& model, Control& control, QLineEdit* edit);

 protected:
  void DrawValue() override;

 private:
  QLineEdit* edit_;
};

class LabelBinder : public ControlBinder {
 public:
  LabelBinder(WindowModel& model, Control& control, QLabel* label);

 protected:
  void DrawValue() override;

 private:
  QLabel* label_;
};

}  // namespace velk::ui

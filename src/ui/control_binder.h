// One widget bound to one control of the window model. Draw copies the control into the
// widget with the widget's signals blocked, so that a change the program made is not
// reported back as the user's; each kind's binder forwards what the user does with its
// widget to the model and then draws the control again.
#pragma once

#include <QObject>
#include <QPalette>
#include <QWidget>

#include "workspace/window_model.h"

namespace velk::ui {

class ControlBinder : public QObject {
 public:
  ControlBinder(WindowModel& model, Control& control, QWidget* widget);

  QWidget* Widget() const { return widget_; }
  void Draw();
  // The application's palette changed: a warning is painted again in the new colours.
  void ThemeChanged();

 protected:
  // Only the kind's own value: text, rows, check state, position.
  virtual void DrawValue() = 0;

  WindowModel& model_;
  Control& control_;

 private:
  void DrawWarning();

  QWidget* widget_;
  // The look the widget had before the warning colour covered it.
  QPalette normal_palette_;
  bool normal_palette_was_own_ = false;
  bool normal_auto_fill_ = false;
  bool warned_ = false;
};

}  // namespace velk::ui

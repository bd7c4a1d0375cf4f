#include "ui/control_binder.h"

#include <QSignalBlocker>

#include "ui/theme.h"

namespace velk::ui {

ControlBinder::ControlBinder(WindowModel& model, Control& control, QWidget* widget)
    : QObject(widget), model_(model), control_(control), widget_(widget) {
  widget_->setObjectName(QString::fromStdString(control.name));
}

void ControlBinder::Draw() {
  const QSignalBlocker blocker(widget_);
  DrawValue();
  widget_->setEnabled(control_.enabled);
  widget_->setHidden(!control_.visible);
  DrawWarning();
}

void ControlBinder::ThemeChanged() {
  if (!warned_) return;
  // Give the normal look back, so that the warning covers the new theme's look.
  widget_->setPalette(normal_palette_was_own_ ? normal_palette_ : QPalette());
  widget_->setAutoFillBackground(normal_auto_fill_);
  warned_ = false;
  DrawWarning();
}

void ControlBinder::DrawWarning() {
  if (control_.warning == warned_) return;
  if (control_.warning) {
    normal_palette_ = widget_->palette();
    normal_palette_was_own_ = widget_->testAttribute(Qt::WA_SetPalette);
    normal_auto_fill_ = widget_->autoFillBackground();
    QPalette warning = normal_palette_;
    const QColor colour = WarningColour(normal_palette_);
    // Fields fill with Base, labels and boxes with Window; disabled fields too.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      warning.setColor(group, QPalette::Base, colour);
      warning.setColor(group, QPalette::Window, colour);
    }
    widget_->setPalette(warning);
    widget_->setAutoFillBackground(true);
  } else {
    // A palette the widget only inherited is given back to inheritance.
    widget_->setPalette(normal_palette_was_own_ ? normal_palette_ : QPalette());
    widget_->setAutoFillBackground(normal_auto_fill_);
  }
  warned_ = control_.warning;
}

}  // namespace velk::ui

/*
 * A map from field to control decides which events are turned into model calls. Focus events still
 * reach the field afterwards, while a key stops here when the model returns true.
 */
#include "ui/field_event_filter.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace velk::ui {

bool MovesFocusWithinWindow(Qt::FocusReason reason) {
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

void FieldEventFilter::Watch(QObject* field, Control& control) {
  fields_[field] = &control;
  field->installEventFilter(this);
  // The entry goes with its field, or a later object at the same address would be taken for it.
  connect(field, &QObject::destroyed, this, [this, field] { fields_.erase(field); });
}

bool FieldEventFilter::eventFilter(QObject* watched, QEvent* event) {
  auto found = fields_.find(watched);
  if (found == fields_.end()) return false;
  Control& control = *found->second;
  switch (event->type()) {
    case QEvent::FocusIn:
      if (MovesFocusWithinWindow(static_cast<QFocusEvent*>(event)->reason())) model_.GotFocus(control);
      return false;
    case QEvent::FocusOut:
      if (MovesFocusWithinWindow(static_cast<QFocusEvent*>(event)->reason())) model_.LostFocus(control);
      return false;
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Escape) return model_.KeyPress(control, static_cast<int>(KeyCode::Escape));
      // Qt tells the main Return key from the keypad's Enter; the model gets one code for both.
      if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
      return model_.KeyPress(control, static_cast<int>(KeyCode::Enter));
    }
    default:
      return false;
  }
}

}  // namespace velk::ui

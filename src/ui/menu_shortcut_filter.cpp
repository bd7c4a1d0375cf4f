#include "ui/menu_shortcut_filter.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace velk::ui {

void MenuShortcutFilter::Watch(QWidget* widget) { widget->installEventFilter(this); }

bool MenuShortcutFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  // Select all stays with a field the user types into, where a typed word would else
  // land in the About window.
  const auto* field = qobject_cast<const QLineEdit*>(watched);
  if (key->matches(QKeySequence::SelectAll) && field && !field->isReadOnly()) return false;
  const QKeySequence pressed(key->keyCombination());
  // Keeping the override from the widget, unaccepted, lets the shortcut run.
  return shortcuts_.contains(pressed);
}

}  // namespace velk::ui

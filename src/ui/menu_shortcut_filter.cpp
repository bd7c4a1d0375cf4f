#include "ui/menu_shortcut_filter.h"

#include <QKeyEvent>
#include <QWidget>

namespace velk::ui {

void MenuShortcutFilter::Watch(QWidget* widget) { widget->installEventFilter(this); }

bool MenuShortcutFilter::eventFilter(QObject* /*watched*/, QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride) return false;
  const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
  // Keeping the override from the widget, unaccepted, lets the shortcut run.
  return shortcuts_.contains(pressed);
}

}  // namespace velk::ui

// The menu's shortcuts win over the keys that a focused widget would take for itself
// (a text field's Ctrl+E moves to the end): in this window Ctrl+E is the export wherever
// the focus stands. Ctrl+A is About too, except in a field the user types into, where
// it selects all of the field's text.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

class QWidget;

namespace velk::ui {

class MenuShortcutFilter : public QObject {
 public:
  MenuShortcutFilter(QList<QKeySequence> shortcuts, QObject* parent)
      : QObject(parent), shortcuts_(std::move(shortcuts)) {}
  void Watch(QWidget* widget);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QList<QKeySequence> shortcuts_;
};

}  // namespace velk::ui

#include "ui/accessible_controls.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace velk::ui {
namespace {

// A text that can be read and not changed through the text interface, as a screen
// reader reads any field: the shown text, nothing selected, the cursor at its start.
class ShownTextInterface : public QAccessibleTextInterface {
 public:
  virtual QString ShownText() const = 0;

  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int start, int end) const override { return ShownText().mid(start, end - start); }
  int characterCount() const override { return static_cast<int>(ShownText().size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return 0; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* start, int* end) const override {
    *start = *end = offset;
    return {};
  }
};

// A drop-down list that cannot be typed into: its given name, the shown row as its value
// and its text (which a screen reader reads as a combo box's value), its list of rows as
// its one child, and opening that list as its action.
class DropDownAccessible : public QAccessibleWidget, public ShownTextInterface {
 public:
  explicit DropDownAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString ShownText() const override { return Combo()->currentText(); }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Combo()->currentText();
    // Unnamed, it is known by its row, as Qt has it.
    if (t == QAccessible::Name && Combo()->accessibleName().isEmpty()) return Combo()->currentText();
    return QAccessibleWidget::text(t);
  }
  using ShownTextInterface::text;
  QRect characterRect(int) const override { return rect(); }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = Combo()->view()->isVisible();
    state.collapsed = !state.expanded;
    return state;
  }
  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(Combo()->view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && child->object() == Combo()->view() ? 0 : -1;
  }
  QStringList actionNames() const override {
    return {QAccessibleActionInterface::showMenuAction(), QAccessibleActionInterface::pressAction()};
  }
  void doAction(const QString& action) override {
    if (!Combo()->isEnabled()) return;
    if (action == QAccessibleActionInterface::showMenuAction() || action == QAccessibleActionInterface::pressAction()) {
      Combo()->showPopup();
    }
  }

 private:
  QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }
};

// A read-only text field: read-only and not editable; its text readable through the
// text interface, with the selection that the focus puts on it.
class ReadOnlyFieldAccessible : public QAccessibleWidget, public ShownTextInterface {
 public:
  explicit ReadOnlyFieldAccessible(QLineEdit* field) : QAccessibleWidget(field, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString ShownText() const override { return Field()->text(); }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Field()->text();
    return QAccessibleWidget::text(t);
  }
  using ShownTextInterface::text;
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.editable = false;
    state.selectableText = true;
    return state;
  }

  // The text interface.
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    if (index == 0 && Field()->hasSelectedText()) {
      *start = Field()->selectionStart();
      *end = *start + static_cast<int>(Field()->selectedText().size());
    }
  }
  int selectionCount() const override { return Field()->hasSelectedText() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int) override { Field()->deselect(); }
  void setSelection(int, int start, int end) override { Field()->setSelection(start, end - start); }
  int cursorPosition() const override { return Field()->cursorPosition(); }
  void setCursorPosition(int position) override { Field()->setCursorPosition(position); }
  QRect characterRect(int) const override { return rect(); }

 private:
  QLineEdit* Field() const { return static_cast<QLineEdit*>(widget()); }
};

QAccessibleInterface* DescribeAgain(const QString& class_name, QObject* object) {
  if (class_name == QLatin1String("QComboBox")) {
    auto* combo = qobject_cast<QComboBox*>(object);
    if (combo && !combo->isEditable()) return new DropDownAccessible(combo);
  } else if (class_name == QLatin1String("QLineEdit")) {
    auto* field = qobject_cast<QLineEdit*>(object);
    if (field && field->isReadOnly()) return new ReadOnlyFieldAccessible(field);
  }
  return nullptr;
}

}  // namespace

void DescribeMisreadControls() {
  // Factories are the program's, once: a second one would only be asked second.
  static const bool installed = [] {
    QAccessible::installFactory(&DescribeAgain);
    return true;
  }();
  (void)installed;
}

}  // namespace velk::ui

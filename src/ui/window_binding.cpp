/*
 * Gives each control the model has at construction a widget and a binder, and draws it once. From
 * then on a change travels from the model's observer through by_control_ to the control's binder,
 * and then to the listeners in the order they were added. The map's key is the control's address,
 * so the controls must stay where they are for as long as the binding lives.
 */
#include "ui/window_binding.h"

#include "ui/button_binders.h"
#include "ui/field_binders.h"
#include "ui/field_event_filter.h"
#include "ui/list_binders.h"
#include "ui/scroll_binder.h"
#include "ui/value_field.h"

namespace velk::ui {

WindowBinding::WindowBinding(WindowModel& model, QWidget* parent)
    : model_(model), field_events_(new FieldEventFilter(model, parent)) {
  for (const auto& control : model_.Controls()) {
    ControlBinder* binder = Bind(*control, parent);
    binders_.push_back(binder);
    by_control_[control.get()] = binder;
    if (control->kind == ControlKind::TextField) field_events_->Watch(binder->Widget(), *control);
    binder->Draw();
  }
  // Set only after the loop, so that no change reported to this object finds a control without its
  // binder.
  model_.SetObserver([this](const Control& control) {
    Draw(control);
    for (const auto& listener : listeners_) listener(control);
  });
}

// The observer holds this object's address, so it is taken back before the binding goes; the model
// must still exist then.
WindowBinding::~WindowBinding() { model_.SetObserver(nullptr); }

ControlBinder* WindowBinding::Bind(Control& control, QWidget* parent) {
  switch (control.kind) {
    case ControlKind::TextField:
      return new LineEditBinder(model_, control, new QLineEdit(parent));
    case ControlKind::ReadOnlyField:
      return new LineEditBinder(model_, control, new ValueField(parent));
    case ControlKind::DropDown: return new ComboBinder(model_, control, new QComboBox(parent));
    case ControlKind::List: return new ListBinder(model_, control, new QListWidget(parent));
    case ControlKind::CheckBox: return new CheckBinder(model_, control, new QCheckBox(parent));
    case ControlKind::Button: return new ButtonBinder(model_, control, new QPushButton(parent));
    case ControlKind::ScrollBar: return new ScrollBinder(model_, control, new QScrollBar(Qt::Horizontal, parent));
    case ControlKind::Label: return new LabelBinder(model_, control, new QLabel(parent));
  }
  // Reached only by a value outside the cases above; such a control is shown as a label.
  return new LabelBinder(model_, control, new QLabel(parent));
}

void WindowBinding::Draw(const Control& control) {
  auto found = by_control_.find(&control);
  if (found != by_control_.end()) found->second->Draw();
}

ControlBinder* WindowBinding::Binder(std::string_view name) const {
  const Control* control = model_.Find(name);
  if (!control) return nullptr;
  auto found = by_control_.find(control);
  return found == by_control_.end() ? nullptr : found->second;
}

QWidget* WindowBinding::Widget(std::string_view name) const {
  ControlBinder* binder = Binder(name);
  return binder ? binder->Widget() : nullptr;
}

}  // namespace velk::ui

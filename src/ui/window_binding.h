// Every control of a window model as a real widget, each bound by the binder of its
// kind. The model's observer draws each changed control into its widget; the widgets
// hand the user's actions back to the model. The binding decides nothing: where the
// widgets stand is the layout's business.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ui/control_binder.h"
#include "workspace/window_model.h"

namespace velk::ui {

class FieldEventFilter;

class WindowBinding {
 public:
  // The widgets are created as children of parent, in the model's order, and drawn.
  WindowBinding(WindowModel& model, QWidget* parent);
  ~WindowBinding();
  WindowBinding(const WindowBinding&) = delete;
  WindowBinding& operator=(const WindowBinding&) = delete;

  // The widget of a control, found by name without regard to case; null if none.
  QWidget* Widget(std::string_view name) const;
  template <typename W>
  W* As(std::string_view name) const {
    return qobject_cast<W*>(Widget(name));
  }
  // The binder of a control, found as its widget is.
  ControlBinder* Binder(std::string_view name) const;
  const std::vector<ControlBinder*>& Binders() const { return binders_; }
  // Told of every change of a control after its widget was drawn; each view that follows
  // the window (the previews of what fits, the sheet) adds its own.
  void AddChangeListener(std::function<void(const Control&)> listener) { listeners_.push_back(std::move(listener)); }
  WindowModel& Model() const { return model_; }

 private:
  ControlBinder* Bind(Control& control, QWidget* parent);
  void Draw(const Control& control);

  WindowModel& model_;
  std::vector<ControlBinder*> binders_;  // owned by their widgets
  std::unordered_map<const Control*, ControlBinder*> by_control_;
  FieldEventFilter* field_events_;  // owned by parent
  std::vector<std::function<void(const Control&)>> listeners_;
};

}  // namespace velk::ui

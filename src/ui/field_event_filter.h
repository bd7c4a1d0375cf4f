// Focus and the Enter and Escape keys of the editable fields, handed to the model: the
// fields that commit what was typed do it when they lose the focus or on Enter, a
// search field empties on Escape, and a key is swallowed when the model's handler
// takes it.
#pragma once

#include <QObject>
#include <unordered_map>

#include "workspace/window_model.h"

namespace velk::ui {

class FieldEventFilter : public QObject {
 public:
  FieldEventFilter(WindowModel& model, QObject* parent) : QObject(parent), model_(model) {}
  void Watch(QObject* field, Control& control);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  WindowModel& model_;
  std::unordered_map<QObject*, Control*> fields_;
};

// Whether a focus change moves the focus between controls of the window; a menu that
// opens or another window that comes to the front leaves the field where it is.
bool MovesFocusWithinWindow(Qt::FocusReason reason);

}  // namespace velk::ui

#include "ui/field_binders.h"

#include <limits>

#include "ui/file_text.h"

namespace velk::ui {

LineEditBinder::LineEditBinder(WindowModel& model, Control& control, QLineEdit* edit)
    : ControlBinder(model, control, edit), edit_(edit) {
  const bool read_only = control.kind == ControlKind::ReadOnlyField;
  edit_->setReadOnly(read_only);
  if (read_only) edit_->setFrame(false);
  // A field cuts a longer text at its limit on the first keystroke, and the design
  // would then save the cut text: a design or a script may hold any length.
  edit_->setMaxLength(std::numeric_limits<int>::max());
  connect(edit_, &QLineEdit::textEdited, this, [this](const QString& text) {
    model_.SetText(control_, ToFileText(text));
    Draw();
  });
}

void LineEditBinder::DrawValue() {
  const QString shown = FromFileText(control_.text);
  // Setting the same text again would move the cursor of a field being typed in.
  if (edit_->text() != shown) edit_->setText(shown);
}

LabelBinder::LabelBinder(WindowModel& model, Control& control, QLabel* label)
    : ControlBinder(model, control, label), label_(label) {
  label_->setTextFormat(Qt::PlainText);
}

void LabelBinder::DrawValue() { label_->setText(FromFileText(control_.text)); }

}  // namespace velk::ui

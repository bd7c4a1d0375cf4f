// Where the user writes the targets on values ("Suggested cost <= 900; Speed >= 120"):
// read when the field is left or Enter is pressed, kept in the settings, and a part
// that is no target named in the field's tooltip.
#pragma once

#include <QLineEdit>
#include <QWidget>
#include <vector>

#include "workspace/targets.h"

namespace velk::ui {

class TargetsField : public QWidget {
  Q_OBJECT

 public:
  // Starts with the targets of the settings.
  explicit TargetsField(QWidget* parent);

  const std::vector<Target>& Targets() const { return targets_; }
  QLineEdit* Edit() const { return edit_; }
  // Writes the targets in, as the user would, and reads them.
  void Write(const QString& text);

 signals:
  void Changed();

 private:
  void Confirm();
  void Read();

  QLineEdit* edit_;
  std::vector<Target> targets_;
};

}  // namespace velk::ui

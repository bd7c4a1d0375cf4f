// The "Sort by" choice beside the modification filters: by name, the list's own order,
// or by what each modification would change of one value, rising or falling.
#pragma once

#include <QComboBox>
#include <QWidget>
#include <string_view>

namespace velk::ui {

class SortChoice : public QWidget {
  Q_OBJECT

 public:
  explicit SortChoice(QWidget* parent);

  // The value sorted by; empty for the names.
  std::string_view Field() const;
  bool Falling() const;
  // Chooses a value by its name (empty for the names), as the user would.
  void Choose(std::string_view field, bool falling);

  QComboBox* FieldList() const { return field_; }
  QComboBox* DirectionList() const { return direction_; }

 signals:
  void Chosen();

 private:
  QComboBox* field_;
  QComboBox* direction_;
};

}  // namespace velk::ui

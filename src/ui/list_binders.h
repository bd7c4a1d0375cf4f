// Lists and drop-down lists: the rows and the selected row.
#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QMouseEvent>
#include <string>
#include <vector>

#include "ui/control_binder.h"

namespace velk::ui {

// A row the user selects (by mouse, keys or an assistive tool) becomes the model's
// selection, and the list shows that one row alone selected; so does a click on the row
// that is selected already: every click is the list's Click. A double click goes to the
// model as the list's double click, on the row under its first click.
//
// The list may show the model's rows in an order of its own (the modifications by what
// they would change); the model's rows and selection keep theirs.
class ListBinder : public ControlBinder {
 public:
  ListBinder(WindowModel& model, Control& control, QListWidget* list);

  // Shows the model's rows in this order: the model's row for each row shown. An empty
  // order, or one that does not hold every row once, is the model's own; a change of
  // the model's rows returns to it.
  // Whether the list was drawn again.
  bool ShowInOrder(std::vector<int> order);
  // Where the list shows a row of the model, and which row of the model it shows.
  int ShownRow(int row) const { return places_.empty() || row < 0 ? row : places_[static_cast<std::size_t>(row)]; }
  int ModelRow(int shown) const { return order_.empty() || shown < 0 ? shown : order_[static_cast<std::size_t>(shown)]; }

 protected:
  void DrawValue() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void DrawRows();
  void UserSelected();
  // Whether a press is the second of a double click, which stays with the first; never
  // after the rows were replaced since the first, for then it lands on another row.
  bool SecondPress(const QMouseEvent& press);
  void UserPressed(int row);
  void DoubleClicked();

  QListWidget* list_;
  // The model's rows as the list shows them since its last drawing, and in which order.
  std::vector<std::string> drawn_rows_;
  std::vector<int> drawn_order_;
  // The order asked for (the model's row for each row shown) and its inverse; both
  // empty for the model's own.
  std::vector<int> order_;
  std::vector<int> places_;
  // The model's selected row when the mouse button went down, before the press moved it.
  int selected_before_press_ = -1;
  // The row under the last first press, where and when it was, for the double click.
  int pressed_row_ = -1;
  QPoint pressed_at_;
  quint64 pressed_time_ = 0;
  // How often the rows were replaced, and how often when the last press was done with:
  // its own handling may refill the list, which the second press of its double click
  // still belongs to.
  int refills_ = 0;
  int refills_at_press_ = 0;
};

// Not editable; a row the user chooses becomes the model's selection, also when it was
// chosen already.
class ComboBinder : public ControlBinder {
 public:
  ComboBinder(WindowModel& model, Control& control, QComboBox* combo);

 protected:
  void DrawValue() override;

 private:
  QComboBox* combo_;
};

}  // namespace velk::ui

#include "ui/list_binders.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>

#include "ui/file_text.h"

namespace velk::ui {
namespace {

QStringList ComboRows(const QComboBox* combo) {
  QStringList rows;
  rows.reserve(combo->count());
  for (int i = 0; i < combo->count(); ++i) rows.append(combo->itemText(i));
  return rows;
}

QStringList RowTexts(const std::vector<std::string>& rows) {
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(rows.size()));
  for (const std::string& row : rows) texts.append(FromFileText(row));
  return texts;
}

}  // namespace

ListBinder::ListBinder(WindowModel& model, Control& control, QListWidget* list)
    : ControlBinder(model, control, list), list_(list) {
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  // The model keeps the order; the widget must not sort again by its own rules.
  list_->setSortingEnabled(false);
  // The selection, not the current row: a list that merely receives the focus marks a
  // current row without selecting it, and that is no choice of the user's.
  connect(list_, &QListWidget::itemSelectionChanged, this, [this] { UserSelected(); });
  // A press on the selected row changes no selection, so it is told apart by the row
  // that was selected when the button went down.
  list_->viewport()->installEventFilter(this);
  connect(list_, &QAbstractItemView::pressed, this, [this](const QModelIndex& index) {
    UserPressed(ModelRow(index.row()));
    refills_at_press_ = refills_;
  });
}

bool ListBinder::ShowInOrder(std::vector<int> order) {
  const std::size_t count = control_.rows.size();
  std::vector<int> places(order.size(), -1);
  bool own = true;  // the model's own order
  for (std::size_t shown = 0; shown < order.size(); ++shown) {
    const int row = order[shown];
    if (order.size() != count || row < 0 || static_cast<std::size_t>(row) >= count ||
        places[static_cast<std::size_t>(row)] >= 0) {
      order.clear();
      places.clear();
      break;
    }
    places[static_cast<std::size_t>(row)] = static_cast<int>(shown);
    own = own && row == static_cast<int>(shown);
  }
  if (own) {
    order.clear();
    places.clear();
  }
  if (order == order_) return false;
  order_ = std::move(order);
  places_ = std::move(places);
  DrawValue();
  return true;
}

void ListBinder::UserSelected() {
  // An assistive tool selects by clearing the selection and then adding its row, so the
  // row that is selected besides the model's own is the one just chosen.
  int chosen = -1;
  for (const QListWidgetItem* item : list_->selectedItems()) {
    const int row = ModelRow(list_->row(item));
    if (row != control_.selected || chosen < 0) chosen = row;
  }
  if (chosen >= 0 && chosen != control_.selected) model_.Select(control_, chosen);
  // A selection the user cleared (Ctrl+click) is not one the model knows: draw it back.
  Draw();
}

bool ListBinder::eventFilter(QObject* watched, QEvent* event) {
  // The event's kind first: while the list is being destroyed its viewport still sends
  // events, and the list can no longer be asked for its viewport then.
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) return false;
  if (watched != list_->viewport()) return false;
  switch (type) {
    case QEvent::MouseButtonPress: {
      const auto& press = *static_cast<QMouseEvent*>(event);
      if (SecondPress(press)) return true;
      selected_before_press_ = control_.selected;
      pressed_row_ = ModelRow(list_->indexAt(press.position().toPoint()).row());
      pressed_at_ = press.position().toPoint();
      pressed_time_ = press.timestamp();
      refills_at_press_ = refills_;
      return false;
    }
    case QEvent::MouseButtonDblClick:
      DoubleClicked();
      return true;
    default:
      return false;
  }
}

// The first click of a double click may scroll a row cut off at the bottom into view,
// which moves the next row under the pointer; the second press must neither select that
// row nor count as another click.
bool ListBinder::SecondPress(const QMouseEvent& press) {
  return pressed_row_ >= 0 && refills_ == refills_at_press_ &&
         press.timestamp() - pressed_time_ <= quint64(QApplication::doubleClickInterval()) &&
         (press.position().toPoint() - pressed_at_).manhattanLength() <= QApplication::startDragDistance();
}

void ListBinder::UserPressed(int row) {
  if (row < 0 || row != selected_before_press_ || row != control_.selected) return;
  model_.Select(control_, row);
  Draw();
}

void ListBinder::DoubleClicked() {
  const int row = pressed_row_;
  pressed_row_ = -1;
  if (row < 0 || row >= static_cast<int>(control_.rows.size())) return;
  if (control_.selected != row) model_.Select(control_, row);
  model_.DoubleClick(control_);
  Draw();
}

// Rows added or one row taken away are drawn alone: a restore adds a design's
// modifications one by one, and refilling the whole list after each would make the
// restore grow with the square of their number. Any other change refills the list.
void ListBinder::DrawRows() {
  const std::vector<std::string>& rows = control_.rows;
  if (rows == drawn_rows_ && order_ == drawn_order_) return;
  ++refills_;
  // An order is one of the rows it was made for.
  if (rows != drawn_rows_) {
    order_.clear();
    places_.clear();
  }
  if (!order_.empty() || !drawn_order_.empty()) {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(rows.size()));
    for (std::size_t shown = 0; shown < rows.size(); ++shown) {
      texts.append(FromFileText(rows[static_cast<std::size_t>(ModelRow(static_cast<int>(shown)))]));
    }
    list_->clear();
    list_->addItems(texts);
    drawn_rows_ = rows;
    drawn_order_ = order_;
    return;
  }
  std::size_t first = 0;
  while (first < rows.size() && first < drawn_rows_.size() && rows[first] == drawn_rows_[first]) ++first;
  std::size_t kept_after = 0;
  while (kept_after < rows.size() - first && kept_after < drawn_rows_.size() - first &&
         rows[rows.size() - 1 - kept_after] == drawn_rows_[drawn_rows_.size() - 1 - kept_after]) {
    ++kept_after;
  }
  const std::size_t old_end = drawn_rows_.size() - kept_after;
  const std::size_t new_end = rows.size() - kept_after;
  if (old_end - first > 1) {
    list_->clear();
    list_->addItems(RowTexts(rows));
    drawn_rows_ = rows;
    return;
  }
  if (old_end > first) delete list_->takeItem(static_cast<int>(first));
  QStringList added;
  added.reserve(static_cast<qsizetype>(new_end - first));
  for (std::size_t row = first; row < new_end; ++row) added.append(FromFileText(rows[row]));
  list_->insertItems(static_cast<int>(first), added);
  drawn_rows_.erase(drawn_rows_.begin() + static_cast<std::ptrdiff_t>(first),
                    drawn_rows_.begin() + static_cast<std::ptrdiff_t>(old_end));
  drawn_rows_.insert(drawn_rows_.begin() + static_cast<std::ptrdiff_t>(first),
                     rows.begin() + static_cast<std::ptrdiff_t>(first), rows.begin() + static_cast<std::ptrdiff_t>(new_end));
}

void ListBinder::DrawValue() {
  DrawRows();
  const int selected = control_.selected < list_->count() ? ShownRow(control_.selected) : -1;
  if (selected < 0) {
    list_->clearSelection();
    list_->setCurrentRow(-1);
    return;
  }
  const QList<QListWidgetItem*> shown = list_->selectedItems();
  if (list_->currentRow() != selected || shown.size() != 1 || shown.front() != list_->item(selected)) {
    list_->setCurrentRow(selected, QItemSelectionModel::ClearAndSelect);
  }
  list_->scrollToItem(list_->item(selected));
}

ComboBinder::ComboBinder(WindowModel& model, Control& control, QComboBox* combo)
    : ControlBinder(model, control, combo), combo_(combo) {
  combo_->setEditable(false);
  combo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  connect(combo_, &QComboBox::activated, this, [this](int row) {
    model_.Select(control_, row);
    Draw();
  });
}

void ComboBinder::DrawValue() {
  const QStringList rows = RowTexts(control_.rows);
  if (ComboRows(combo_) != rows) {
    combo_->clear();
    combo_->addItems(rows);
  }
  combo_->setCurrentIndex(control_.selected < combo_->count() ? control_.selected : -1);
  // The popup list keeps its own selection until it opens; an assistive tool reads the
  // shown row from it, so it follows every change the program makes.
  QAbstractItemView* popup = combo_->view();
  const QModelIndex shown =
      combo_->model()->index(combo_->currentIndex(), combo_->modelColumn(), combo_->rootModelIndex());
  if (popup->currentIndex() != shown || !popup->selectionModel()->isSelected(shown)) {
    popup->selectionModel()->setCurrentIndex(shown, QItemSelectionModel::ClearAndSelect);
  }
}

}  // namespace velk::ui

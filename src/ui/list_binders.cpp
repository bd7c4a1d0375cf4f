#include "ui/list_binders.h"

#include <QEvent>

#include "ui/file_text.h"

namespace velk::ui {
namespace {

QStringList ListRows(const QListWidget* list) {
  QStringList rows;
  rows.reserve(list->count());
  for (int i = 0; i < list->count(); ++i) rows.append(list->item(i)->text());
  return rows;
}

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
  connect(list_, &QAbstractItemView::pressed, this,
          [this](const QModelIndex& index) { UserPressed(index.row()); });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] {
    model_.DoubleClick(control_);
    Draw();
  });
}

void ListBinder::UserSelected() {
  const QList<QListWidgetItem*> selected = list_->selectedItems();
  if (!selected.isEmpty()) model_.Select(control_, list_->row(selected.front()));
  // A selection the user cleared (Ctrl+click) is not one the model knows: draw it back.
  Draw();
}

bool ListBinder::eventFilter(QObject* watched, QEvent* event) {
  // The event's kind first: while the list is being destroyed its viewport still sends
  // events, and the list can no longer be asked for its viewport then.
  if (event->type() == QEvent::MouseButtonPress && watched == list_->viewport()) {
    selected_before_press_ = control_.selected;
  }
  return false;
}

void ListBinder::UserPressed(int row) {
  if (row < 0 || row != selected_before_press_ || row != control_.selected) return;
  model_.Select(control_, row);
  Draw();
}

void ListBinder::DrawValue() {
  const QStringList rows = RowTexts(control_.rows);
  if (ListRows(list_) != rows) {
    list_->clear();
    list_->addItems(rows);
  }
  const int selected = control_.selected < list_->count() ? control_.selected : -1;
  if (selected < 0) {
    list_->clearSelection();
    list_->setCurrentRow(-1);
    return;
  }
  if (list_->currentRow() != selected || !list_->item(selected)->isSelected()) {
    list_->setCurrentRow(selected);
    list_->item(selected)->setSelected(true);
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
}

}  // namespace velk::ui

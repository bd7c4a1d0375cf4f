/*
 * Shows a book manager's two lists and turns the user's clicks into calls on it. A row selected in
 * either list is passed to the manager at once as its number; a move button or a double-click then
 * asks the manager to move its selected book, and both lists are filled again from what it
 * reports. OK calls the manager before closing; Cancel and Escape close without a call.
 */
#include "ui/book_manager_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "catalogue/book_manager.h"
#include "ui/file_text.h"

namespace velk::ui {
namespace {

void ShowRows(QListWidget* list, const std::vector<std::string>& rows, int selected) {
  // setCurrentRow would otherwise emit itemSelectionChanged, and the handlers set in Connect would
  // send the manager's own selection back to it. The list still repaints, since its model's
  // signals are not blocked.
  const QSignalBlocker blocker(list);
  list->clear();
  for (const std::string& row : rows) list->addItem(FromFileText(row));
  // Minus one, or a row past the end, leaves the list with nothing selected.
  if (selected >= 0 && selected < list->count()) {
    list->setCurrentRow(selected);
    list->scrollToItem(list->currentItem());
  }
}

// Gives -1 for no selection, the value ShowRows also takes as none. The lists keep Qt's single
// selection, so the first item is the only one.
int SelectedRow(const QListWidget* list) {
  const QList<QListWidgetItem*> selected = list->selectedItems();
  return selected.isEmpty() ? -1 : list->row(selected.front());
}

}  // namespace

// The manager is held by reference and must outlive the dialog. BuildLayout comes first, since
// Connect and Redraw use the widgets it makes.
BookManagerDialog::BookManagerDialog(BookManager& manager, QWidget* main_window)
    : QDialog(main_window), manager_(manager) {
  setObjectName(QStringLiteral("ManageBooks"));
  setWindowTitle(QStringLiteral("Manage Books"));
  setModal(true);
  BuildLayout();
  Connect();
  Redraw();
  // The larger of each measure is taken: a hint of 380 by 340 gives 420 by 340.
  setFixedSize(sizeHint().expandedTo(QSize(420, 300)));
}

void BookManagerDialog::BuildLayout() {
  unused_list_ = new QListWidget(this);
  unused_list_->setObjectName(QStringLiteral("UnusedList"));
  used_list_ = new QListWidget(this);
  used_list_->setObjectName(QStringLiteral("UsedList"));
  add_button_ = new QPushButton(QStringLiteral(">>"), this);
  add_button_->setObjectName(QStringLiteral("AddButton"));
  remove_button_ = new QPushButton(QStringLiteral("<<"), this);
  remove_button_->setObjectName(QStringLiteral("RemoveButton"));
  ok_button_ = new QPushButton(QStringLiteral("&OK"), this);
  ok_button_->setObjectName(QStringLiteral("OKButton"));
  cancel_button_ = new QPushButton(QStringLiteral("&Cancel"), this);
  cancel_button_->setObjectName(QStringLiteral("CancelButton"));
  // The list buttons must not take Enter away from OK.
  for (QPushButton* button : {add_button_, remove_button_, cancel_button_}) button->setAutoDefault(false);
  ok_button_->setDefault(true);

  auto* unused_caption = new QLabel(QStringLiteral("Unused books"), this);
  unused_caption->setObjectName(QStringLiteral("Label1"));
  auto* used_caption = new QLabel(QStringLiteral("Books in use"), this);
  used_caption->setObjectName(QStringLiteral("Label2"));

  auto* move_buttons = new QVBoxLayout;
  move_buttons->addStretch();
  move_buttons->addWidget(add_button_);
  move_buttons->addWidget(remove_button_);
  move_buttons->addStretch();

  auto* lists = new QGridLayout;
  lists->addWidget(unused_caption, 0, 0);
  lists->addWidget(used_caption, 0, 2);
  lists->addWidget(unused_list_, 1, 0);
  lists->addLayout(move_buttons, 1, 1);
  lists->addWidget(used_list_, 1, 2);
  lists->setColumnStretch(0, 1);
  lists->setColumnStretch(2, 1);

  auto* closing = new QHBoxLayout;
  closing->addStretch();
  closing->addWidget(ok_button_);
  closing->addWidget(cancel_button_);

  auto* whole = new QVBoxLayout(this);
  whole->addLayout(lists);
  whole->addLayout(closing);
}

void BookManagerDialog::Connect() {
  // The selection, not the current row: a list that merely receives the focus marks a
  // current row without selecting it.
  connect(unused_list_, &QListWidget::itemSelectionChanged, this,
          [this] { manager_.SelectUnused(SelectedRow(unused_list_)); });
  connect(used_list_, &QListWidget::itemSelectionChanged, this,
          [this] { manager_.SelectUsed(SelectedRow(used_list_)); });
  const auto add = [this] {
    manager_.AddSelected();
    Redraw();
  };
  const auto remove = [this] {
    manager_.RemoveSelected();
    Redraw();
  };
  connect(add_button_, &QPushButton::clicked, this, add);
  // The first press of a double-click selects the row, so the manager knows the book before it is
  // asked to move it.
  connect(unused_list_, &QListWidget::itemDoubleClicked, this, add);
  connect(remove_button_, &QPushButton::clicked, this, remove);
  connect(used_list_, &QListWidget::itemDoubleClicked, this, remove);
  connect(ok_button_, &QPushButton::clicked, this, [this] {
    manager_.Ok();
    accept();
  });
  // Escape rejects a dialog on its own; the button does the same.
  connect(cancel_button_, &QPushButton::clicked, this, &QDialog::reject);
}

void BookManagerDialog::Redraw() {
  ShowRows(unused_list_, manager_.UnusedRows(), manager_.SelectedUnused());
  ShowRows(used_list_, manager_.UsedRows(), manager_.SelectedUsed());
}

void BookManagerDialog::showEvent(QShowEvent* event) {
  CentreOnMainWindow();
  QDialog::showEvent(event);
}

void BookManagerDialog::CentreOnMainWindow() {
  const QWidget* main_window = parentWidget() ? parentWidget()->window() : nullptr;
  if (!main_window) return;
  const QRect outer = main_window->frameGeometry();
  // Half the spare width goes on each side: a main window at 100 and 1000 wide puts a dialog 420
  // wide at 100 + 580 / 2 = 390.
  move(outer.left() + (outer.width() - frameGeometry().width()) / 2,
       outer.top() + (outer.height() - frameGeometry().height()) / 2);
}

}  // namespace velk::ui

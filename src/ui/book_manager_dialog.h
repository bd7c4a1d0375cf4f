// "Manage Books": two lists, the unused books and the books in use, with buttons to move
// a book from one to the other. It draws the book manager's lists and forwards every
// choice to it; OK records the choice, Cancel records nothing.
#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace velk {
class BookManager;
}

namespace velk::ui {

class BookManagerDialog : public QDialog {
  Q_OBJECT

 public:
  BookManagerDialog(BookManager& manager, QWidget* main_window);

  QListWidget* UnusedList() const { return unused_list_; }
  QListWidget* UsedList() const { return used_list_; }
  QPushButton* AddButton() const { return add_button_; }
  QPushButton* RemoveButton() const { return remove_button_; }
  QPushButton* OkButton() const { return ok_button_; }
  QPushButton* CancelButton() const { return cancel_button_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildLayout();
  void Connect();
  void Redraw();
  void CentreOnMainWindow();

  BookManager& manager_;
  QListWidget* unused_list_;
  QListWidget* used_list_;
  QPushButton* add_button_;
  QPushButton* remove_button_;
  QPushButton* ok_button_;
  QPushButton* cancel_button_;
};

}  // namespace velk::ui

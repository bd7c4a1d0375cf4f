// "About The Velk": the program's name and credits, shown beside the main window
// without blocking it; OK only hides it, so it keeps its place for the next showing.
#pragma once

#include <QDialog>

class QPushButton;

namespace velk::ui {

class AboutWindow : public QDialog {
  Q_OBJECT

 public:
  explicit AboutWindow(QWidget* main_window);
  QPushButton* OkButton() const { return ok_button_; }

 private:
  QPushButton* ok_button_;
};

}  // namespace velk::ui

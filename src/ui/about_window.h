// "About The Velk": the program's name, credits and the folder whose catalogue is in use,
// shown beside the main window without blocking it; OK only hides it, so it keeps its
// place for the next showing.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace velk::ui {

class AboutWindow : public QDialog {
  Q_OBJECT

 public:
  explicit AboutWindow(QWidget* main_window);
  QPushButton* OkButton() const { return ok_button_; }
  void ShowProgramFolder(const QString& folder);

 private:
  QPushButton* ok_button_;
  QLabel* program_folder_;
};

}  // namespace velk::ui

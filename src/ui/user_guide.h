// Help > Contents: the short user guide that ships inside the program, so that it reads
// offline. It is drawn in the window's palette, light or dark, and stays open beside the
// main window like About.
#pragma once

#include <QDialog>

class QTextBrowser;

namespace velk::ui {

class UserGuide : public QDialog {
  Q_OBJECT

 public:
  explicit UserGuide(QWidget* main_window);

  QTextBrowser* Text() const { return text_; }

 private:
  QTextBrowser* text_;
};

}  // namespace velk::ui

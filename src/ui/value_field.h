// A read-only value field. It always shows the start of its text: a number cut at the
// front reads as another number ("9640284375" for "6.9640284375"). A text wider than
// the field ends in "…", and its tooltip gives the whole text before the field's own.
#pragma once

#include <QLineEdit>

namespace velk::ui {

class ValueField : public QLineEdit {
 public:
  explicit ValueField(QWidget* parent);

  // What the field shows of its text: all of it, or its start ending in "…".
  QString ShownText() const;
  // The text and the tooltip as the pointer shows them.
  QString ShownToolTip() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  QRect TextRect() const;
};

}  // namespace velk::ui

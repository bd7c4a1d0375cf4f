#include "ui/value_field.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QToolTip>

namespace velk::ui {
namespace {

// The room QLineEdit leaves between its contents and its text.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

}  // namespace

ValueField::ValueField(QWidget* parent) : QLineEdit(parent) { setReadOnly(true); }

QRect ValueField::TextRect() const {
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  return style()
      ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
      .marginsRemoved(textMargins())
      .adjusted(kHorizontalMargin, kVerticalMargin, -kHorizontalMargin, -kVerticalMargin);
}

QString ValueField::ShownText() const {
  return fontMetrics().elidedText(text(), Qt::ElideRight, TextRect().width());
}

QString ValueField::ShownToolTip() const {
  if (ShownText() == text()) return toolTip();
  return toolTip().isEmpty() ? text() : text() + QLatin1Char('\n') + toolTip();
}

void ValueField::paintEvent(QPaintEvent* event) {
  const QString shown = ShownText();
  if (shown == text()) {
    QLineEdit::paintEvent(event);
    return;
  }
  // QLineEdit would scroll to its cursor, at the end: the field draws its start itself.
  QPainter painter(this);
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
  const QRect area = TextRect();
  QPalette::ColorRole text_role = QPalette::Text;
  // The focus selects all of a value field's text, so that the focus shows.
  if (hasFocus() && selectedText() == text()) {
    painter.fillRect(
        area.intersected(QRect(area.topLeft(), QSize(fontMetrics().horizontalAdvance(shown), area.height()))),
        palette().brush(QPalette::Highlight));
    text_role = QPalette::HighlightedText;
  }
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, text_role));
  painter.drawText(area, Qt::AlignVCenter | (alignment() & Qt::AlignHorizontal_Mask), shown);
}

bool ValueField::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip && ShownText() != text()) {
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), ShownToolTip(), this);
    return true;
  }
  return QLineEdit::event(event);
}

}  // namespace velk::ui

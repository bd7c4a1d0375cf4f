#include "ui/change_delegate.h"

#include <QApplication>
#include <QPainter>

namespace velk::ui {
void ChangeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QString change = index.data(kChangeRole).toString();
  if (change.isEmpty()) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  // The row's background (its selection) runs under the change too.
  QStyleOptionViewItem row = option;
  initStyleOption(&row, index);
  QStyle* style = option.widget ? option.widget->style() : QApplication::style();
  style->drawPrimitive(QStyle::PE_PanelItemViewItem, &row, painter, option.widget);
  // The name gives way to the change rather than run under it.
  QStyleOptionViewItem name = option;
  name.rect.setRight(option.rect.right() - option.fontMetrics.horizontalAdvance(change) - kChangeGap);
  QStyledItemDelegate::paint(painter, name, index);
  painter->save();
  const bool selected = option.state & QStyle::State_Selected;
  painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
  painter->drawText(option.rect.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, change);
  painter->restore();
}

}  // namespace velk::ui

// The rows of the modification list with the change of the value they are sorted by
// beside the name ("Cost −8"), right-aligned, so that the names stay where they were;
// a name too long for what is left is cut short, and the list never scrolls sideways
// for a change.
#pragma once

#include <QStyledItemDelegate>

namespace velk::ui {

// The item data role that holds a row's change text.
inline constexpr int kChangeRole = Qt::UserRole + 1;
// The room between a name and its change.
inline constexpr int kChangeGap = 12;

class ChangeDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace velk::ui

// How a chosen modification's row is drawn: a mark when its limit is not met, its name
// with its level beside it, and under them, quieter, what it contributes to the values.
// The row's text stays the modification's name, which scripts and files read; the rest
// comes from the row's own data, which ShowChosenMods fills once a recalculation.
#pragma once

#include <QIcon>
#include <QStyledItemDelegate>

namespace velk::ui {

// The data of a chosen row besides its name.
enum ChosenModRole {
  kLevelRole = Qt::UserRole + 1,  // "Plates 3"; nothing for a modification without a level
  kContributionRole,              // "Load used +60 · Cost +20 · Markup ×1.5"
  kLimitNotMetRole,               // true while its limit is not met
};

class ChosenModDelegate : public QStyledItemDelegate {
 public:
  explicit ChosenModDelegate(QObject* parent);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // Two lines, whatever the row holds: the list lays out a thousand rows by the first.
  // As narrow as the mark and a few letters, so that a long name is cut short with "…"
  // rather than widening the list.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // The width a row needs for a name of ordinary length with a level beside it.
  static int RowWidthFor(const QWidget& list);
  // The name as the row shows it: whole, or cut short with "…" where it has no room.
  QString ShownName(const QStyleOptionViewItem& option, const QModelIndex& index) const;

 private:
  // Where a row's parts stand: on the first line the mark, the name and the level's badge
  // (beside the name, or at the start of the second line), then the second line.
  struct RowPlaces {
    QRect mark;
    QRect name;
    QRect badge;
    QRect second;
  };
  static RowPlaces Lay(const QStyleOptionViewItem& item, const QString& name, const QString& level);

  QIcon limit_mark_;
};

}  // namespace velk::ui

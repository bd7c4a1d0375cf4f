#include "ui/chosen_mod_delegate.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>

#include "ui/contrast.h"
#include "ui/verdict_icons.h"

namespace velk::ui {
namespace {

constexpr int kPadding = 3;  // around the row's content
constexpr int kGap = 6;      // between the mark, the name and the level
// Room for a modification's name of ordinary length, twenty letters or so ("Extended
// Cargo Frame"), counted in the font's average letters, which run narrower than a name's
// capitals: the chosen list is never so narrow that it cuts one short.
constexpr int kOrdinaryNameLetters = 24;

// What the row says second, a size smaller.
QFont SmallerFont(const QFont& font) {
  QFont smaller = font;
  if (font.pointSizeF() > 0) {
    smaller.setPointSizeF(font.pointSizeF() * 0.9);
  } else if (font.pixelSize() > 0) {
    smaller.setPixelSize(std::max(1, font.pixelSize() * 9 / 10));
  }
  return smaller;
}

const QStyle& StyleOf(const QStyleOptionViewItem& item) {
  return item.widget ? *item.widget->style() : *QApplication::style();
}

int MarkSize(const QStyleOptionViewItem& item) {
  return StyleOf(item).pixelMetric(QStyle::PM_SmallIconSize, nullptr, item.widget);
}

// The first line's height: the name's, or the mark's where that is taller.
int FirstLineHeight(const QStyleOptionViewItem& item) { return std::max(QFontMetrics(item.font).height(), MarkSize(item)); }

// The second line's height: the smaller text's, with room for the level's frame.
int SecondLineHeight(const QStyleOptionViewItem& item) { return QFontMetrics(SmallerFont(item.font)).height() + 2; }

// Between the text's colour and the background's, and still legible as text on it.
QColor Quieter(const QColor& text, const QColor& background) {
  constexpr double kText = 0.7;
  const QColor mixed = QColor::fromRgbF(static_cast<float>(text.redF() * kText + background.redF() * (1 - kText)),
                                        static_cast<float>(text.greenF() * kText + background.greenF() * (1 - kText)),
                                        static_cast<float>(text.blueF() * kText + background.blueF() * (1 - kText)));
  return LegibleOn(mixed, background);
}

}  // namespace

ChosenModDelegate::ChosenModDelegate(QObject* parent)
    : QStyledItemDelegate(parent), limit_mark_(VerdictIcon(Verdict::Limit)) {}

ChosenModDelegate::RowPlaces ChosenModDelegate::Lay(const QStyleOptionViewItem& item, const QString& name,
                                                    const QString& level) {
  const QFontMetrics name_metrics(item.font);
  const QFontMetrics small_metrics(SmallerFont(item.font));
  const int mark = MarkSize(item);
  const QRect area = item.rect.adjusted(kPadding, kPadding, -kPadding, -kPadding);
  const QRect first(area.left(), area.top(), area.width(), FirstLineHeight(item));
  RowPlaces places;
  places.mark = QRect(first.left(), first.top() + (first.height() - mark) / 2, mark, mark);
  const int text_left = area.left() + mark + kGap;
  places.second =
      QRect(text_left, first.bottom() + 1, std::max(0, area.right() - text_left + 1), SecondLineHeight(item));
  int name_right = first.right();
  if (!level.isEmpty()) {
    const QSize badge_size(small_metrics.horizontalAdvance(level) + 2 * kGap, small_metrics.height() + 2);
    // Beside the name while the name keeps room for a few letters, else at the start
    // of the second line: in a narrow list the level must not take the name's place.
    const int name_room = first.right() - badge_size.width() - kGap - text_left + 1;
    const bool beside =
        name_room >= std::min(name_metrics.horizontalAdvance(name), 8 * name_metrics.averageCharWidth());
    const QRect line = beside ? first : places.second;
    places.badge = QRect(beside ? first.right() + 1 - badge_size.width() : places.second.left(),
                         line.top() + (line.height() - badge_size.height()) / 2, badge_size.width(),
                         badge_size.height());
    if (beside) {
      name_right = places.badge.left() - kGap;
    } else {
      places.second.setLeft(places.badge.right() + 1 + kGap);
    }
  }
  places.name = QRect(text_left, first.top(), std::max(0, name_right - text_left + 1), first.height());
  return places;
}

QString ChosenModDelegate::ShownName(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  const RowPlaces places = Lay(item, item.text, index.data(kLevelRole).toString());
  return QFontMetrics(item.font).elidedText(item.text, Qt::ElideRight, places.name.width());
}

void ChosenModDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  const QString name = item.text;
  const QString level = index.data(kLevelRole).toString();
  const RowPlaces places = Lay(item, name, level);
  // The style draws the row's background, selection and focus; the delegate the rest.
  item.text.clear();
  item.icon = QIcon();
  item.features &= ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration);
  StyleOf(item).drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);

  const bool selected = item.state & QStyle::State_Selected;
  const QPalette::ColorGroup group = !(item.state & QStyle::State_Enabled) ? QPalette::Disabled
                                     : (item.state & QStyle::State_Active) ? QPalette::Active
                                                                          : QPalette::Inactive;
  const QColor text = item.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
  const QColor quiet = Quieter(text, item.palette.color(group, selected ? QPalette::Highlight : QPalette::Base));
  const QFont small = SmallerFont(item.font);
  const QFontMetrics name_metrics(item.font);
  const QFontMetrics small_metrics(small);

  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  if (index.data(kLimitNotMetRole).toBool()) limit_mark_.paint(painter, places.mark);
  if (!level.isEmpty()) {
    painter->setPen(quiet);
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(QRectF(places.badge).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter->setFont(small);
    painter->setPen(text);
    painter->drawText(places.badge, Qt::AlignCenter, level);
  }
  painter->setFont(item.font);
  painter->setPen(text);
  painter->drawText(places.name, Qt::AlignLeft | Qt::AlignVCenter,
                    name_metrics.elidedText(name, Qt::ElideRight, places.name.width()));
  painter->setFont(small);
  painter->setPen(quiet);
  painter->drawText(places.second, Qt::AlignLeft | Qt::AlignVCenter,
                    small_metrics.elidedText(index.data(kContributionRole).toString(), Qt::ElideRight,
                                             places.second.width()));
  painter->restore();
}

QSize ChosenModDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  const QFontMetrics name_metrics(item.font);
  return {2 * kPadding + MarkSize(item) + kGap + 6 * name_metrics.averageCharWidth(),
          2 * kPadding + FirstLineHeight(item) + SecondLineHeight(item)};
}

int ChosenModDelegate::RowWidthFor(const QWidget& list) {
  const QFontMetrics name_metrics(list.font());
  const QFontMetrics small_metrics(SmallerFont(list.font()));
  const int mark = list.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &list);
  return 2 * kPadding + mark + kGap + kOrdinaryNameLetters * name_metrics.averageCharWidth() + kGap +
         small_metrics.horizontalAdvance(QStringLiteral("Plates 10")) + 2 * kGap;
}

}  // namespace velk::ui

/*
 * Lets the user pick what the modifications are ordered by, and in which direction, with two
 * linked combo boxes. Row 0 of the first is the name and the rows after it follow SortFields(), so
 * a row maps back to its field by position. A change in either box emits Chosen(), and the choice
 * is read back through Field() and Falling().
 */
#include "ui/sort_choice.h"

#include <QHBoxLayout>
#include <QLabel>

#include "workspace/preview_order.h"
#include "workspace/value_fields.h"

namespace velk::ui {
namespace {

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

SortChoice::SortChoice(QWidget* parent)
    : QWidget(parent), field_(new QComboBox(this)), direction_(new QComboBox(this)) {
  setObjectName(QStringLiteral("SortChoice"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* caption = new QLabel(QStringLiteral("Sort by"), this);
  caption->setBuddy(field_);
  layout->addWidget(caption);
  layout->addWidget(field_);
  layout->addWidget(direction_);

  field_->setObjectName(QStringLiteral("SortBy"));
  field_->setAccessibleName(QStringLiteral("Sort by"));
  field_->setAccessibleDescription(
      QStringLiteral("Orders the modifications by name, or by what adding each would change of a value"));
  field_->addItem(QStringLiteral("Name"), QString());
  for (const std::string_view field : SortFields()) field_->addItem(Text(FieldCaption(field)), Text(field));
  field_->setSizeAdjustPolicy(QComboBox::AdjustToContents);

  direction_->setObjectName(QStringLiteral("SortDirection"));
  direction_->setAccessibleName(QStringLiteral("Sort direction"));
  direction_->setAccessibleDescription(QStringLiteral("Lowest change first, or highest first"));
  direction_->addItems({QStringLiteral("rising"), QStringLiteral("falling")});
  direction_->setEnabled(false);

  // Connected only after both boxes are filled, since adding the first item moves the index from
  // -1 to 0 and would already emit Chosen().
  connect(field_, &QComboBox::currentIndexChanged, this, [this] {
    direction_->setEnabled(field_->currentIndex() > 0);
    emit Chosen();
  });
  connect(direction_, &QComboBox::currentIndexChanged, this, [this] { emit Chosen(); });
}

std::string_view SortChoice::Field() const {
  const int index = field_->currentIndex();
  // Empty for the name and for no row at all; row 3 gives SortFields()[2].
  if (index <= 0) return {};
  return SortFields()[static_cast<std::size_t>(index - 1)];
}

bool SortChoice::Falling() const { return direction_->currentIndex() == 1; }

void SortChoice::Choose(std::string_view field, bool falling) {
  // Set before the field, so that a Chosen() from the field's change finds both values final. A
  // box already at its row emits nothing.
  direction_->setCurrentIndex(falling ? 1 : 0);
  // findData gives -1 for an unknown field, which falls back to the name.
  field_->setCurrentIndex(std::max(0, field_->findData(Text(field))));
}

}  // namespace velk::ui

/*
 * Fetches single controls by name from the binding and sets their fonts, sizes, alignment and
 * frames. A name for which the binding gives null is passed over, so the rest of the look is still
 * applied. The face colour stands in a function of its own because it is taken from the palette,
 * which a change of theme replaces.
 */
#include "ui/main_window_look.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "ui/window_binding.h"

namespace velk::ui {
namespace {

void LargeBold(QPushButton* button) {
  if (!button) return;
  QFont font = button->font();
  // Relative to the button's own font: 10 points become 16.
  font.setPointSizeF(font.pointSizeF() * 1.6);
  font.setBold(true);
  button->setFont(font);
  button->setFixedSize(44, 32);
}

}  // namespace

void ApplyFaceColour(QLineEdit* field) {
  if (!field) return;
  // From the palette the field inherits now, not from the one a theme before gave it.
  field->setPalette(QPalette());
  QPalette palette = field->palette();
  // All three groups are set, or the field would go back to the ordinary base colour when disabled
  // or in an inactive window.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Base, palette.color(group, QPalette::Window));
  }
  field->setPalette(palette);
}

void ApplyMainWindowLook(const WindowBinding& binding) {
  LargeBold(binding.As<QPushButton>("LevelUp"));
  LargeBold(binding.As<QPushButton>("LevelDown"));

  if (auto* level = binding.As<QLineEdit>("Level")) {
    QFont font = level->font();
    font.setBold(true);
    level->setFont(font);
    level->setAlignment(Qt::AlignCenter);
    level->setFixedWidth(60);
  }
  if (auto* caption = binding.As<QLabel>("LevelLabel")) {
    caption->setAlignment(Qt::AlignCenter);
    caption->setWordWrap(true);
  }
  if (auto* store = binding.As<QScrollBar>("LevelScroll")) store->setOrientation(Qt::Vertical);

  for (const char* bordered : {"Book", "Markup"}) {
    if (auto* field = binding.As<QLineEdit>(bordered)) field->setFrame(true);
  }
  ApplyFaceColour(binding.As<QLineEdit>("Book"));
  for (const char* search : {"ChassisSearch", "ModSearch"}) {
    if (auto* field = binding.As<QLineEdit>(search)) field->setPlaceholderText(QStringLiteral("Search"));
  }
}

}  // namespace velk::ui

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
  font.setPointSizeF(font.pointSizeF() * 1.6);
  font.setBold(true);
  button->setFont(font);
  button->setFixedSize(44, 32);
}

// A bordered read-only field; in the window's face colour when asked.
void Bordered(QLineEdit* field, bool face_colour) {
  if (!field) return;
  field->setFrame(true);
  if (!face_colour) return;
  QPalette palette = field->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Base, palette.color(group, QPalette::Window));
  }
  field->setPalette(palette);
}

}  // namespace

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

  Bordered(binding.As<QLineEdit>("Book"), true);
  Bordered(binding.As<QLineEdit>("Markup"), false);
}

}  // namespace velk::ui

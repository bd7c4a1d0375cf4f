/*
 * A captioned line edit whose text is parsed into a list of targets. Finishing an edit or calling
 * Write leads to Confirm, which stores the raw text in the settings and then has Read parse it.
 * The constructor fills the edit from the settings and calls Read alone, as there is nothing new
 * to store.
 */
#include "ui/targets_field.h"

#include <QHBoxLayout>
#include <QLabel>

#include "ui/settings.h"

namespace velk::ui {
namespace {

const QString kHelp = QStringLiteral(
    "Ceilings and floors on values, separated by semicolons: Suggested cost <= 900; Speed >= 120. "
    "A modification that would break one is marked as one that does not fit.");

}  // namespace

TargetsField::TargetsField(QWidget* parent) : QWidget(parent), edit_(new QLineEdit(this)) {
  setObjectName(QStringLiteral("TargetsRow"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* caption = new QLabel(QStringLiteral("&Targets"), this);
  caption->setBuddy(edit_);
  layout->addWidget(caption);
  layout->addWidget(edit_, 1);
  edit_->setObjectName(QStringLiteral("Targets"));
  edit_->setAccessibleName(QStringLiteral("Targets"));
  edit_->setAccessibleDescription(kHelp);
  edit_->setPlaceholderText(QStringLiteral("Suggested cost <= 900; Speed >= 120"));
  edit_->setToolTip(kHelp);
  edit_->setText(Settings().Targets());
  Read();
  connect(edit_, &QLineEdit::editingFinished, this, [this] { Confirm(); });
}

void TargetsField::Write(const QString& text) {
  // setText does not emit editingFinished, so Confirm has to be called here.
  edit_->setText(text);
  Confirm();
}

void TargetsField::Confirm() {
  Settings().SetTargets(edit_->text());
  Read();
}

void TargetsField::Read() {
  const TargetsRead read = ReadTargets(edit_->text().toStdString());
  QString wrong;
  for (const std::string& part : read.wrong) wrong += QStringLiteral("\n• ") + QString::fromStdString(part);
  edit_->setToolTip(wrong.isEmpty() ? kHelp : QStringLiteral("Not a target (a value, <= or >=, a number):") + wrong);
  // The tooltip is already renewed at this point, because the wrong parts can change while the
  // targets stay equal. Changed is emitted only for a different list.
  if (read.targets == targets_) return;
  targets_ = read.targets;
  emit Changed();
}

}  // namespace velk::ui

#include "ui/cost_breakdown_dialog.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "ui/file_text.h"

namespace velk::ui {

CostBreakdownDialog::CostBreakdownDialog(QWidget* parent, const BreakdownRecorder& recorder)
    : QDialog(parent), text_(new QPlainTextEdit(this)) {
  setWindowTitle(QStringLiteral("Cost Breakdown"));
  setObjectName(QStringLiteral("CostBreakdown"));
  text_->setObjectName(QStringLiteral("CostBreakdownText"));
  text_->setReadOnly(true);
  text_->setPlainText(FromFileText(CostBreakdownText(recorder)));
  text_->setAccessibleName(QStringLiteral("Cost breakdown"));
  text_->setAccessibleDescription(text_->toPlainText());
  // The palette's own colours, so that the dark theme reads as well as the light one.
  text_->setFrameShape(QFrame::NoFrame);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_);
  layout->addWidget(buttons);
  resize(520, 360);
}

QString CostBreakdownDialog::Text() const { return text_->toPlainText(); }

}  // namespace velk::ui

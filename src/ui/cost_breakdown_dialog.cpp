#include "ui/cost_breakdown_dialog.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/file_text.h"

namespace velk::ui {

CostBreakdownDialog::CostBreakdownDialog(QWidget* parent, const BreakdownRecorder& recorder)
    : QDialog(parent), text_(new QPlainTextEdit(this)) {
  setWindowTitle(QStringLiteral("Cost Breakdown"));
  setObjectName(QStringLiteral("CostBreakdown"));
  text_->setObjectName(QStringLiteral("CostBreakdownText"));
  text_->setReadOnly(true);
  // A step on a line of its own: the suggested cost's sum broken in two read as two.
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setPlainText(FromFileText(CostBreakdownText(recorder)));
  text_->setAccessibleName(QStringLiteral("Cost breakdown"));
  text_->setAccessibleDescription(text_->toPlainText());
  // The palette's own colours, so that the dark theme reads as well as the light one.
  text_->setFrameShape(QFrame::NoFrame);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Without the style's black cross, which vanishes on the dark theme's button.
  buttons->button(QDialogButtonBox::Close)->setIcon(QIcon());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_);
  layout->addWidget(buttons);
  resize(FittingSize());
}

// As large as the lines need, within the screen: a size fixed for 100 % filled the
// whole screen at 200 %.
QSize CostBreakdownDialog::FittingSize() const {
  // And a letter and a line more than the text's own: the edit keeps a little room
  // beside and below its lines.
  const QFontMetrics metrics = text_->fontMetrics();
  const QSize lines = metrics.size(0, text_->toPlainText()) + QSize(metrics.averageCharWidth(), metrics.lineSpacing());
  const auto text_margin = static_cast<int>(2 * text_->document()->documentMargin()) + 2 * text_->frameWidth();
  const QMargins around = layout()->contentsMargins();
  // Room for both scroll bars, which the edit shows for a moment before it knows its
  // size and then may keep, each for the room that the other takes.
  const int scroll_bar = text_->verticalScrollBar()->sizeHint().width();
  const QSize wanted(lines.width() + text_margin + around.left() + around.right() + scroll_bar,
                     lines.height() + text_margin + around.top() + around.bottom() + layout()->spacing() +
                         layout()->itemAt(1)->sizeHint().height() + scroll_bar);
  const QScreen* shown_on = parentWidget() ? parentWidget()->screen() : screen();
  return wanted.expandedTo(QSize(320, 200)).boundedTo(shown_on->availableSize() * 9 / 10);
}

QString CostBreakdownDialog::Text() const { return text_->toPlainText(); }

}  // namespace velk::ui

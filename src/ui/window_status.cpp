/*
 * Puts passing confirmations, an open-page button and a counts label into one status bar. The
 * button follows the message: ShowPageWritten keeps the path and shows the button, ShowMessage
 * hides it, and so does the bar's report of an empty message once the time is up. A click reads
 * the path at that moment, so it opens the page written last.
 */
#include "ui/window_status.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QUrl>

namespace velk::ui {
namespace {

QString Counted(int count, const char* one, const char* many) {
  if (count == 0) return QStringLiteral("no ") + QString::fromLatin1(many);
  return QStringLiteral("%1 %2").arg(count).arg(QString::fromLatin1(count == 1 ? one : many));
}

}  // namespace

QString CountsText(int modifications, int problems) {
  QString text = Counted(modifications, "modification", "modifications") + QStringLiteral(", ") +
                 Counted(problems, "problem", "problems");
  // CountsText(0, 2) starts as "no modifications, 2 problems" and gets its capital here; Counted
  // never returns an empty text.
  text[0] = text[0].toUpper();
  return text;
}

QString ImagesWrittenText(const QStringList& images) {
  if (images.size() == 1) return QStringLiteral("Image written: ") + images.front();
  // The first image keeps its full path, the later ones only their file names. value(0) gives an
  // empty string for an empty list, where front() must not be called.
  QStringList names{images.value(0)};
  for (qsizetype page = 1; page < images.size(); ++page) names.append(QFileInfo(images[page]).fileName());
  return QStringLiteral("%1 images written, one a page: %2").arg(images.size()).arg(names.join(QStringLiteral(", ")));
}

WindowStatus::WindowStatus(QStatusBar* bar)
    : QObject(bar), bar_(bar), counts_(new QLabel(bar)), open_page_(new QPushButton(bar)) {
  bar_->setObjectName(QStringLiteral("StatusBar"));
  counts_->setObjectName(QStringLiteral("StatusCounts"));
  counts_->setAccessibleName(QStringLiteral("Design counts"));
  counts_->setText(CountsText(0, 0));
  open_page_->setObjectName(QStringLiteral("StatusOpenPage"));
  open_page_->setText(QStringLiteral("&Open in Browser"));
  open_page_->setToolTip(QStringLiteral("Opens the page just exported in your browser"));
  open_page_->setAccessibleDescription(open_page_->toolTip());
  open_page_->setFlat(true);
  open_page_->hide();
  // Permanent, so that the message it belongs to does not cover it.
  bar_->addPermanentWidget(open_page_);
  bar_->addPermanentWidget(counts_);
  // The offer goes with the message it belongs to.
  connect(bar_, &QStatusBar::messageChanged, this, [this](const QString& message) {
    if (message.isEmpty()) open_page_->hide();
  });
  // Only the local file just written, nothing else.
  connect(open_page_, &QPushButton::clicked, this,
          [this] { QDesktopServices::openUrl(QUrl::fromLocalFile(page_)); });
}

void WindowStatus::ShowMessage(const QString& message) {
  // One message replacing another is not reported as an empty one, so without this the button
  // would stay beside a message it does not belong to.
  open_page_->hide();
  bar_->showMessage(message, kMessageMs);
}

void WindowStatus::ShowPageWritten(const QString& page) {
  page_ = page;
  bar_->showMessage(QStringLiteral("Page written: ") + page, kMessageMs);
  open_page_->show();
}

void WindowStatus::SetCounts(int modifications, int problems) {
  counts_->setText(CountsText(modifications, problems));
}

}  // namespace velk::ui

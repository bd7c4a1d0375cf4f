#include "ui/user_guide.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/program_title.h"

namespace velk::ui {

UserGuide::UserGuide(QWidget* main_window) : QDialog(main_window), text_(new QTextBrowser(this)) {
  setObjectName(QStringLiteral("UserGuide"));
  setWindowTitle(ProgramTitle() + QStringLiteral(" Guide"));
  setModal(false);
  // Closing the main window ends the program; this window never keeps it alive.
  setAttribute(Qt::WA_QuitOnClose, false);
  text_->setObjectName(QStringLiteral("GuideText"));
  // The guide's own links stay inside it; nothing is fetched from anywhere else.
  text_->setOpenExternalLinks(false);
  text_->setOpenLinks(true);
  text_->setSource(QUrl(QStringLiteral("qrc:/guide/user_guide.html")));

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::hide);

  auto* whole = new QVBoxLayout(this);
  whole->addWidget(text_, 1);
  whole->addWidget(buttons);
  resize(640, 560);
}

}  // namespace velk::ui

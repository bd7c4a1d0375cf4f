/*
 * Builds the About dialog once, as a centred column of labels above an OK button, and fixes its
 * size to that content. The folder label starts hidden and takes no room until ShowProgramFolder
 * fills it, after which the window is measured again. The dialog is parent to its labels and
 * button and deletes them with itself.
 */
#include "ui/about_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/program_title.h"

namespace velk::ui {

AboutWindow::AboutWindow(QWidget* main_window) : QDialog(main_window) {
  setObjectName(QStringLiteral("About"));
  setWindowTitle(QStringLiteral("About ") + ProgramTitle());
  setModal(false);
  // Closing the main window ends the program; this window never keeps it alive.
  setAttribute(Qt::WA_QuitOnClose, false);

  auto* name = new QLabel(ProgramTitle(), this);
  name->setObjectName(QStringLiteral("ProgramName"));
  QFont big = name->font();
  // Scales the inherited font, so the name keeps its proportion to the other labels: 10 points
  // become 18.
  big.setPointSizeF(big.pointSizeF() * 1.8);
  big.setBold(true);
  name->setFont(big);
  name->setAlignment(Qt::AlignCenter);

  auto* version = new QLabel(QStringLiteral("Version ") + QStringLiteral(VELK_VERSION), this);
  version->setObjectName(QStringLiteral("Version"));
  version->setAlignment(Qt::AlignCenter);

  auto* credits = new QLabel(QStringLiteral("A designer for vehicles and drones under construction rules.\n"
                                            "Written by the Velk developers."),
                             this);
  credits->setObjectName(QStringLiteral("Credits"));
  credits->setAlignment(Qt::AlignCenter);

  program_folder_ = new QLabel(this);
  program_folder_->setObjectName(QStringLiteral("ProgramFolder"));
  program_folder_->setAlignment(Qt::AlignCenter);
  program_folder_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  program_folder_->hide();

  ok_button_ = new QPushButton(QStringLiteral("OK"), this);
  ok_button_->setObjectName(QStringLiteral("OK"));
  ok_button_->setDefault(true);
  connect(ok_button_, &QPushButton::clicked, this, &QWidget::hide);

  // The stretches on both sides keep the button centred at its own width.
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_button_);
  buttons->addStretch();

  auto* whole = new QVBoxLayout(this);
  whole->setContentsMargins(24, 20, 24, 16);
  whole->setSpacing(12);
  whole->addWidget(name);
  whole->addWidget(version);
  whole->addWidget(credits);
  whole->addWidget(program_folder_);
  whole->addLayout(buttons);
  // Must follow the filling of the layout, which sizeHint measures.
  setFixedSize(sizeHint());
}

// Can be called repeatedly: each call replaces the text and refits the window, which the user
// cannot resize to reveal a longer path.
void AboutWindow::ShowProgramFolder(const QString& folder) {
  program_folder_->setText(QStringLiteral("Catalogue folder:\n") + folder);
  program_folder_->show();
  setFixedSize(sizeHint());
}

}  // namespace velk::ui

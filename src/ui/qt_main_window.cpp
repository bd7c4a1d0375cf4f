#include "ui/qt_main_window.h"

#include <QApplication>
#include <QCloseEvent>

#include "ui/about_window.h"
#include "ui/main_window_layout.h"
#include "ui/main_window_look.h"
#include "ui/menu_shortcut_filter.h"
#include "ui/program_title.h"
#include "ui/what_fits_view.h"

namespace velk::ui {

QtMainWindow::QtMainWindow(WindowModel& model, MenuCommands commands, MainWindow* design)
    : about_(new AboutWindow(this)) {
  setObjectName(QStringLiteral("Velk"));
  setWindowTitle(ProgramTitle());

  auto* central = new QWidget(this);
  binding_ = std::make_unique<WindowBinding>(model, central);
  ApplyMainWindowLook(*binding_);
  ExtraWidgets extras;
  if (design) {
    what_fits_ = new WhatFitsView(*design, binding_->As<QListWidget>("ModList"), central);
    binding_->SetChangeListener([this](const Control& control) { what_fits_->Changed(control); });
    extras = {what_fits_->OnlyWhatFits(), what_fits_->Problems()};
  }
  ArrangeMainWindow(*binding_, central, extras);
  setCentralWidget(central);

  commands.exit = [this] { close(); };
  commands.about = [this] {
    about_->show();
    about_->raise();
    about_->activateWindow();
  };
  auto* shortcuts = new MenuShortcutFilter(BuildMainMenu(*this, commands), this);
  for (ControlBinder* binder : binding_->Binders()) shortcuts->Watch(binder->Widget());

  resize(1100, 750);
}

// The binding goes first: its observer must not draw into widgets being destroyed.
QtMainWindow::~QtMainWindow() { binding_.reset(); }

void QtMainWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  about_->hide();
  QCoreApplication::quit();
}

}  // namespace velk::ui

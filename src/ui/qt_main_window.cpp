#include "ui/qt_main_window.h"

#include <QApplication>
#include <QCloseEvent>

#include "ui/about_window.h"
#include "ui/main_window_layout.h"
#include "ui/main_window_look.h"
#include "ui/menu_shortcut_filter.h"
#include "ui/program_title.h"

namespace velk::ui {

QtMainWindow::QtMainWindow(WindowModel& model, MenuCommands commands) : about_(new AboutWindow(this)) {
  setObjectName(QStringLiteral("Velk"));
  setWindowTitle(ProgramTitle());

  auto* central = new QWidget(this);
  binding_ = std::make_unique<WindowBinding>(model, central);
  ApplyMainWindowLook(*binding_);
  ArrangeMainWindow(*binding_, central);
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

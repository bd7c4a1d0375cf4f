// Start-up of the desktop program as a user waits for it: the process starts, the
// libraries load, the main window is built with its sheet (whose web engine is not
// loaded yet) and shown, start-up reads the shipped catalogue, and the process ends as
// soon as the first window stands ready. Timed from outside, over several runs
// (doc/performance.md gives the loop).
#include <QApplication>
#include <QTimer>

#include "files/design_session.h"
#include "ui/logic_commands.h"
#include "ui/qt_dialogs.h"
#include "ui/qt_main_window.h"
#include "ui/sheet.h"
#include "workspace/design_editor.h"

int main(int argc, char* argv[]) {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  velk::ui::QtDialogs dialogs;
  velk::DesignEditor logic(dialogs, QCoreApplication::applicationDirPath().toStdString());
  velk::ui::Sheet sheet(logic, dialogs);
  velk::DesignSession session(logic);
  velk::ui::QtMainWindow window(logic.Window(), velk::ui::SessionCommands(session, logic, &sheet));
  dialogs.SetOwner(&window);
  sheet.Attach(window);
  window.show();
  QTimer::singleShot(0, &window, [&logic] {
    logic.StartUp();
    QCoreApplication::quit();
  });
  return app.exec();
}

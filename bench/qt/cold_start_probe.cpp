// Start-up of the desktop program as a user waits for it: the process starts, the
// libraries load, the main window is built and shown, start-up reads the shipped
// catalogue, and the process ends as soon as the first window stands ready. Timed from
// outside, over several runs (doc/performance.md gives the loop).
#include <QApplication>
#include <QTimer>

#include "ui/logic_commands.h"
#include "ui/qt_dialogs.h"
#include "ui/qt_main_window.h"
#include "workspace/main_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  velk::ui::QtDialogs dialogs;
  velk::MainWindow logic(dialogs, QCoreApplication::applicationDirPath().toStdString());
  velk::ui::QtMainWindow window(logic.Window(), velk::ui::LogicCommands(logic));
  dialogs.SetOwner(&window);
  window.show();
  QTimer::singleShot(0, &window, [&logic] {
    logic.StartUp();
    QCoreApplication::quit();
  });
  return app.exec();
}

// The desktop program: the main window's logic, drawn by Qt, in the program's folder.
#include <QLocale>
#include <QTimer>
#include <filesystem>

#include "script/number_text.h"
#include "ui/guarded_application.h"
#include "ui/logic_commands.h"
#include "ui/qt_dialogs.h"
#include "ui/qt_main_window.h"
#include "workspace/main_window.h"

namespace {

// The locale's decimal separator as the core keeps it: one byte; "." for anything
// that does not fit in one.
char LocaleDecimalSeparator() {
  const QString point = QLocale().decimalPoint();
  if (point.size() != 1 || point.front().unicode() >= 0x80) return '.';
  return static_cast<char>(point.front().unicode());
}

}  // namespace

int main(int argc, char* argv[]) {
  velk::ui::GuardedApplication app(argc, argv);
  velk::SetDecimalSeparator(LocaleDecimalSeparator());
  const std::filesystem::path program_folder = QCoreApplication::applicationDirPath().toStdString();

  velk::ui::QtDialogs dialogs;
  velk::MainWindow logic(dialogs, program_folder);
  velk::ui::QtMainWindow window(logic.Window(), velk::ui::LogicCommands(logic));
  dialogs.SetOwner(&window);
  window.show();
  // Start-up runs once the window has loaded, so that its messages stand over it.
  QTimer::singleShot(0, &window, [&logic] { logic.StartUp(); });
  return app.exec();
}

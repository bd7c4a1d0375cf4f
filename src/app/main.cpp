// The desktop program: the main window's logic, drawn by Qt, in the program's folder.
#include <QApplication>
#include <QLocale>
#include <QTimer>
#include <filesystem>

#include "app/pdf_command.h"
#include "script/number_text.h"
#include "ui/holding_dialogs.h"
#include "ui/logic_commands.h"
#include "ui/qt_dialogs.h"
#include "ui/qt_main_window.h"
#include "ui/sheet.h"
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
  const velk::app::StartRequest request = velk::app::ReadStartRequest(argc, argv);
  if (request.exit_code) return *request.exit_code;
  // The sheet's web engine, loaded later, shares the application's drawing contexts.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  velk::SetDecimalSeparator(LocaleDecimalSeparator());
  const std::filesystem::path program_folder = QCoreApplication::applicationDirPath().toStdString();
  if (request.pdf) return velk::app::WritePdf(*request.pdf, program_folder);

  velk::ui::QtDialogs shown_dialogs;
  velk::ui::HoldingDialogs dialogs(shown_dialogs);
  velk::MainWindow logic(dialogs, program_folder);
  velk::ui::Sheet sheet(logic, dialogs);
  velk::ui::QtMainWindow window(logic.Window(), velk::ui::LogicCommands(logic, &sheet));
  shown_dialogs.SetOwner(&window);
  sheet.Attach(window);
  window.show();
  // Start-up runs once the window has loaded, so that its messages stand over it.
  QTimer::singleShot(0, &window, [&logic] { logic.StartUp(); });
  return app.exec();
}

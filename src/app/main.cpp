// The desktop program: the main window's logic, drawn by Qt, in the program's folder.
#include <QApplication>
#include <QLocale>
#include <filesystem>

#include "app/design_argument.h"
#include "script/number_text.h"
#include "ui/desktop_session.h"
#include "ui/qt_dialogs.h"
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
  QApplication app(argc, argv);
  // No organisation: the data folder is ~/.local/share/velk.
  QCoreApplication::setApplicationName(QStringLiteral("velk"));
  velk::SetDecimalSeparator(LocaleDecimalSeparator());
  const std::filesystem::path program_folder = QCoreApplication::applicationDirPath().toStdString();

  velk::ui::QtDialogs dialogs;
  velk::MainWindow logic(dialogs, program_folder);
  velk::ui::DesktopSession desktop(logic, dialogs);
  dialogs.SetOwner(&desktop.Window());
  desktop.Window().show();
  // Start-up runs once the window has loaded, so that its messages stand over it.
  desktop.Start(velk::app::DesignArgument(QCoreApplication::arguments()));
  return app.exec();
}

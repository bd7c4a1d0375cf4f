// The desktop program: the main window's logic, drawn by Qt, in the program's folder.
#include <QIcon>
#include <QLocale>

#include "app/design_argument.h"
#include "app/pdf_command.h"
#include "catalogue/program_folder.h"
#include "text/number_text.h"
#include "ui/about_window.h"
#include "ui/desktop_session.h"
#include "ui/guarded_application.h"
#include "ui/qt_dialogs.h"
#include "ui/sheet.h"
#include "workspace/design_editor.h"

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
  velk::ui::GuardedApplication app(argc, argv);
  // No organisation: the data folder is ~/.local/share/velk.
  QCoreApplication::setApplicationName(QStringLiteral("velk"));
  // The installed desktop entry and icon theme name the program; a portable copy has
  // neither and keeps the toolkit's default icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("velk"));
  QGuiApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("velk")));
  velk::SetDecimalSeparator(LocaleDecimalSeparator());
  if (request.pdf) {
    // A folder named for the PDF is all it reads: the user's own is not set up for it.
    return velk::app::WritePdf(*request.pdf,
                               request.pdf->folder ? *request.pdf->folder : velk::ChooseProgramFolder().folder);
  }
  const velk::ProgramFolderChoice program_folder = velk::ChooseProgramFolder();

  velk::ui::QtDialogs dialogs;
  velk::DesignEditor logic(dialogs, program_folder.folder);
  velk::ui::Sheet sheet(logic, dialogs);
  velk::ui::DesktopSession desktop(logic, dialogs, &sheet);
  dialogs.SetOwner(&desktop.Window());
  desktop.Window().About()->ShowProgramFolder(QString::fromStdString(program_folder.folder.string()));
  // A catalogue that could not be brought into the user's folder is said before start-up
  // finds it missing.
  for (const std::string& problem : program_folder.problems) dialogs.Message(problem);
  desktop.Window().show();
  // Start-up runs once the window has loaded, so that its messages stand over it.
  desktop.Start(velk::app::DesignArgument(QCoreApplication::arguments()));
  return app.exec();
}

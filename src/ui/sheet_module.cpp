#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <iostream>

#include "ui/sheet_renderer.h"

namespace velk::ui {

namespace {

// The web engine's sandbox refuses to start for root and then ends the whole program.
// The sheet's page is the program's own, runs no script and fetches nothing, so for root
// the engine runs without its sandbox, as the log says once; the setting must stand
// before the engine starts, which is when the module is first loaded.
void LetTheEngineRunAsRoot() {
  static constexpr const char* kNoSandbox = "QTWEBENGINE_DISABLE_SANDBOX";
  if (::geteuid() != 0 || qEnvironmentVariableIsSet(kNoSandbox)) return;
  qputenv(kNoSandbox, "1");
  std::cerr << "velk: running as root: the sheet's web engine runs without its sandbox\n";
}

// Without a working OpenGL (a virtual machine, Xvfb without GLX) the engine's page would
// stay blank: it draws in software then, which must be chosen before the engine starts.
void DrawInSoftwareWithoutOpenGL() {
  QOpenGLContext context;
  QOffscreenSurface surface;
  surface.create();
  if (context.create() && context.makeCurrent(&surface)) {
    context.doneCurrent();
    return;
  }
  static constexpr const char* kEngineFlags = "QTWEBENGINE_CHROMIUM_FLAGS";
  QByteArray flags = qgetenv(kEngineFlags);
  if (!flags.split(' ').contains("--disable-gpu"))
    qputenv(kEngineFlags, (flags + " --disable-gpu").trimmed());
  qputenv("QT_QUICK_BACKEND", "software");
  std::cerr << "velk: no working OpenGL: the sheet is drawn in software\n";
}

}  // namespace

std::unique_ptr<SheetRenderer> LoadSheetRenderer(QString& failure) {
  LetTheEngineRunAsRoot();
  DrawInSoftwareWithoutOpenGL();
  // Only the module that was built or installed with the program, never one found
  // through a search path: beside the executable (the build folder, a portable copy),
  // else in lib/velk/modules beside an installed bin/.
  const QDir programs(QCoreApplication::applicationDirPath());
  for (const QString& place :
       {QStringLiteral("velk_sheet"), QStringLiteral("../lib/velk/modules/velk_sheet")}) {
    QLibrary module(programs.filePath(place));
    if (auto create = reinterpret_cast<CreateSheetRenderer>(module.resolve(kCreateSheetRendererSymbol))) {
      // The module stays loaded for the rest of the run: its objects are in use.
      return std::unique_ptr<SheetRenderer>(create());
    }
    failure = module.errorString();
  }
  return nullptr;
}

}  // namespace velk::ui

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include "ui/sheet_renderer.h"

namespace velk::ui {

std::unique_ptr<SheetRenderer> LoadSheetRenderer(QString& failure) {
  // Only the module that was built or installed with the program, never one found
  // through a search path: beside the executable (the build folder, a portable copy),
  // else in lib/velk/modules beside an installed bin/.
  const QDir programs(QCoreApplication::applicationDirPath());
  for (const QString& place : {QStringLiteral("velk_sheet"), QStringLiteral("../lib/velk/modules/velk_sheet")}) {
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

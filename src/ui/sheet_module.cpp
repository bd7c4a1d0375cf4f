#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include "ui/sheet_renderer.h"

namespace velk::ui {

std::unique_ptr<SheetRenderer> LoadSheetRenderer(QString& failure) {
  // Only the module that was built and installed with the program, never one found
  // through a search path.
  QLibrary module(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("velk_sheet")));
  auto create = reinterpret_cast<CreateSheetRenderer>(module.resolve(kCreateSheetRendererSymbol));
  if (!create) {
    failure = module.errorString();
    return nullptr;
  }
  // The module stays loaded for the rest of the run: its objects are in use.
  return std::unique_ptr<SheetRenderer>(create());
}

}  // namespace velk::ui

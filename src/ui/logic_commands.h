// The menu's commands as the main window's logic carries them out.
#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>

#include "ui/main_menu.h"

namespace velk {
class DesignSession;
class DesignEditor;
}  // namespace velk

namespace velk::ui {

class Sheet;

// What the commands tell once they wrote a file; either may be empty.
struct CommandReports {
  std::function<void(const QString& page)> page_written;
  std::function<void(const QString& pdf)> pdf_written;
  std::function<void(const QStringList& images)> images_written;
};

// The commands that drop, save or step through the design are the session's, and every
// other one runs on the logic as one action of the session. With a sheet, its print, PDF
// and view commands too; the exports refuse to write over the session's design file.
MenuCommands SessionCommands(DesignSession& session, DesignEditor& logic, Sheet* sheet = nullptr,
                             const CommandReports& reports = {});

}  // namespace velk::ui

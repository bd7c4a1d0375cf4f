// The program's own name: the main window's caption and the title of every message box.
#pragma once

#include <QString>

namespace velk::ui {

inline QString ProgramTitle() { return QStringLiteral("The Velk"); }

}  // namespace velk::ui

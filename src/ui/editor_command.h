// Opening a book in the user's editor at a line and column. The command is the user's
// setting, with %f for the file, %l for the line and %c for the column; without one,
// the desktop opens the file with its own handler, without a line. The command is split
// into its program and arguments once, from the setting alone, and never run through a
// shell: a book's path is put into its argument whole, so that no name of a file can
// change what runs.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace velk::ui {

struct EditorLaunch {
  QString program;
  QStringList arguments;
};

// The program and its arguments for the file at the line and column; nothing for a
// command without a program.
std::optional<EditorLaunch> EditorLaunchFor(const QString& command, const QString& file, int line, int column);

// Opens the file: through the command when there is one, else through the desktop.
// False when nothing could be started.
bool OpenInEditor(const QString& command, const QString& file, int line, int column);

}  // namespace velk::ui

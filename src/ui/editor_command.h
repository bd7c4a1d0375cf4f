// Opening a book in the user's editor at a line and column. The command is the user's
// setting, with %f for the file, %l for the line and %c for the column; without one, the
// desktop opens the file with its own handler, without a line. The command is split into
// its program and arguments once, from the setting alone, and never run through a shell:
// a book's path is put into its argument whole, so that no name of a file can change
// what runs. The path goes over as the bytes that the loader opened, which need not be
// UTF-8 (a book line of Windows-1252): handed over as text, it would name a file that is
// not there.
#pragma once

#include <QString>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velk::ui {

// As the program receives them: the command's own text as UTF-8, the path as its bytes.
struct EditorLaunch {
  std::string program;
  std::vector<std::string> arguments;
};

// The program and its arguments for the file at the line and column; nothing for a
// command without a program.
std::optional<EditorLaunch> EditorLaunchFor(const QString& command, const std::filesystem::path& file, int line,
                                            int column);

// Opens the file: through the command when there is one, else through the desktop.
// False when nothing could be started.
bool OpenInEditor(const QString& command, const std::filesystem::path& file, int line, int column);

}  // namespace velk::ui

#include "ui/editor_command.h"

#include <spawn.h>
#include <sys/wait.h>

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>
#include <thread>

extern char** environ;

namespace velk::ui {
namespace {

// What a placeholder of the command stands for.
struct Placeholders {
  std::string file;
  std::string line;
  std::string column;
};

// One pass over the argument, so that a %l, %c or %f inside the path is left as it is;
// %% stands for a percent sign. The signs are ASCII, so the UTF-8 of the command is
// read byte by byte.
std::string Substituted(const std::string& argument, const Placeholders& values) {
  std::string result;
  for (std::size_t i = 0; i < argument.size(); ++i) {
    const char next = i + 1 < argument.size() ? argument[i + 1] : '\0';
    const std::string* value = next == 'f'   ? &values.file
                               : next == 'l' ? &values.line
                               : next == 'c' ? &values.column
                                             : nullptr;
    if (argument[i] != '%' || (!value && next != '%')) {
      result += argument[i];
      continue;
    }
    result += value ? *value : std::string("%");
    ++i;
  }
  return result;
}

// QProcess would hand the arguments over as the UTF-8 of their text; these are bytes.
// The editor runs in a session of its own, so that it outlives the program as it would
// from the desktop, and is reaped when it ends.
bool StartDetached(const EditorLaunch& launch) {
  std::vector<char*> argv{const_cast<char*>(launch.program.c_str())};
  for (const std::string& argument : launch.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t editor = 0;
  const int failed = posix_spawnp(&editor, argv.front(), nullptr, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  if (failed != 0) return false;
  std::thread([editor] { ::waitpid(editor, nullptr, 0); }).detach();
  return true;
}

}  // namespace

std::optional<EditorLaunch> EditorLaunchFor(const QString& command, const std::filesystem::path& file, int line,
                                            int column) {
  QStringList parts = QProcess::splitCommand(command);
  if (parts.isEmpty()) return std::nullopt;
  EditorLaunch launch;
  launch.program = parts.takeFirst().toStdString();
  // A finding of the whole file opens at its start, one of a whole line at the line's.
  const Placeholders values{file.native(), std::to_string(line > 0 ? line : 1), std::to_string(column > 0 ? column : 1)};
  for (const QString& part : parts) launch.arguments.push_back(Substituted(part.toStdString(), values));
  return launch;
}

bool OpenInEditor(const QString& command, const std::filesystem::path& file, int line, int column) {
  const std::optional<EditorLaunch> launch = EditorLaunchFor(command, file, line, column);
  if (launch) return StartDetached(*launch);
  // An address carries the path's bytes, escaped, whatever they are.
  std::error_code error;
  const std::filesystem::path whole = std::filesystem::absolute(file, error);
  const QByteArray bytes = QByteArray::fromStdString((error ? file : whole).native());
  return QDesktopServices::openUrl(QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/")));
}

}  // namespace velk::ui

#include "ui/editor_command.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace velk::ui {
namespace {

// What a placeholder of the command stands for.
struct Placeholders {
  QString file;
  QString line;
  QString column;
};

// One pass over the argument, so that a %l, %c or %f inside the path is left as it is;
// %% stands for a percent sign.
QString Substituted(const QString& argument, const Placeholders& values) {
  QString result;
  for (qsizetype i = 0; i < argument.size(); ++i) {
    const QChar next = i + 1 < argument.size() ? argument[i + 1] : QChar();
    const QString* value = next == QLatin1Char('f')   ? &values.file
                           : next == QLatin1Char('l') ? &values.line
                           : next == QLatin1Char('c') ? &values.column
                                                      : nullptr;
    if (argument[i] != QLatin1Char('%') || (!value && next != QLatin1Char('%'))) {
      result += argument[i];
      continue;
    }
    result += value ? *value : QStringLiteral("%");
    ++i;
  }
  return result;
}

}  // namespace

std::optional<EditorLaunch> EditorLaunchFor(const QString& command, const QString& file, int line, int column) {
  QStringList parts = QProcess::splitCommand(command);
  if (parts.isEmpty()) return std::nullopt;
  EditorLaunch launch;
  launch.program = parts.takeFirst();
  // A finding of the whole file opens at its start, one of a whole line at the line's.
  const Placeholders values{file, QString::number(line > 0 ? line : 1), QString::number(column > 0 ? column : 1)};
  for (const QString& part : parts) launch.arguments.append(Substituted(part, values));
  return launch;
}

bool OpenInEditor(const QString& command, const QString& file, int line, int column) {
  const std::optional<EditorLaunch> launch = EditorLaunchFor(command, file, line, column);
  if (!launch) return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
  return QProcess::startDetached(launch->program, launch->arguments);
}

}  // namespace velk::ui

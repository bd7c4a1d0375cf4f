#include "ui/editor_command.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace velk::ui {
namespace {

// One pass over the argument, so that a %l or %f inside the path is left as it is;
// %% stands for a percent sign.
QString Substituted(const QString& argument, const QString& file, const QString& line) {
  QString result;
  for (qsizetype i = 0; i < argument.size(); ++i) {
    const QChar next = i + 1 < argument.size() ? argument[i + 1] : QChar();
    if (argument[i] != QLatin1Char('%') || (next != QLatin1Char('f') && next != QLatin1Char('l') &&
                                           next != QLatin1Char('%'))) {
      result += argument[i];
      continue;
    }
    result += next == QLatin1Char('f') ? file : next == QLatin1Char('l') ? line : QStringLiteral("%");
    ++i;
  }
  return result;
}

}  // namespace

std::optional<EditorLaunch> EditorLaunchFor(const QString& command, const QString& file, int line) {
  QStringList parts = QProcess::splitCommand(command);
  if (parts.isEmpty()) return std::nullopt;
  EditorLaunch launch;
  launch.program = parts.takeFirst();
  // A finding of the whole file opens at its start.
  const QString line_text = QString::number(line > 0 ? line : 1);
  for (const QString& part : parts) launch.arguments.append(Substituted(part, file, line_text));
  return launch;
}

bool OpenInEditor(const QString& command, const QString& file, int line) {
  const std::optional<EditorLaunch> launch = EditorLaunchFor(command, file, line);
  if (!launch) return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
  return QProcess::startDetached(launch->program, launch->arguments);
}

}  // namespace velk::ui

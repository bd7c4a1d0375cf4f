#include "ui/recovery_location.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <csignal>

namespace velk::ui {
namespace {

QByteArray ProcessFile(const QString& process, const char* file) {
  QFile read(QStringLiteral("/proc/%1/%2").arg(process, QLatin1String(file)));
  if (!read.open(QIODevice::ReadOnly)) return {};
  return read.readAll().trimmed();
}

// A process that ended but was not yet reaped by its parent still answers to its id.
bool Ended(const QString& process) {
  const QByteArray stat = ProcessFile(process, "stat");
  const qsizetype name_end = stat.lastIndexOf(')');
  return name_end >= 0 && stat.size() > name_end + 2 && stat[name_end + 2] == 'Z';
}

}  // namespace

QString RecoveryFolderPath() {
  QString state = qEnvironmentVariable("XDG_STATE_HOME");
  if (state.isEmpty() || QDir::isRelativePath(state)) state = QDir::homePath() + QStringLiteral("/.local/state");
  return state + QStringLiteral("/velk");
}

bool ProgramRunning(long process_id) {
  if (process_id <= 0) return false;
  if (::kill(static_cast<pid_t>(process_id), 0) != 0 && errno != EPERM) return false;
  const QString process = QString::number(process_id);
  if (Ended(process)) return false;
  const QByteArray name = ProcessFile(process, "comm");
  // Without /proc the process is taken for this program, so that its file stays its own.
  return name.isEmpty() || name == ProcessFile(QStringLiteral("self"), "comm");
}

RecoveryFolder ThisProcessRecoveryFolder() {
  return RecoveryFolder(RecoveryFolderPath().toStdString(), static_cast<long>(QCoreApplication::applicationPid()),
                        ProgramRunning);
}

}  // namespace velk::ui

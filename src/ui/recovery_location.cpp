#include "ui/recovery_location.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>

namespace velk::ui {
namespace {

QByteArray ProcessFile(const QString& process, const char* file) {
  QFile read(QStringLiteral("/proc/%1/%2").arg(process, QLatin1String(file)));
  if (!read.open(QIODevice::ReadOnly)) return {};
  return read.readAll().trimmed();
}

// The fields of /proc/ID/stat after the program's name, which may hold anything: the
// state first, the start in clock ticks since the boot the 20th.
QList<QByteArray> StatusFields(const QString& process) {
  const QByteArray stat = ProcessFile(process, "stat");
  const qsizetype name_end = stat.lastIndexOf(')');
  if (name_end < 0) return {};
  return stat.mid(name_end + 2).split(' ');
}

// A process that ended but was not yet reaped by its parent still answers to its id.
bool Ended(const QString& process) {
  const QList<QByteArray> fields = StatusFields(process);
  return !fields.isEmpty() && fields.front() == "Z";
}

// When the process started, and in which boot of the system; empty without /proc.
std::string StartOf(const QString& process) {
  constexpr qsizetype kStartField = 19;
  const QList<QByteArray> fields = StatusFields(process);
  QByteArray boot = ProcessFile(QStringLiteral("sys/kernel/random"), "boot_id");
  boot.replace('-', "");
  if (fields.size() <= kStartField || boot.isEmpty()) return {};
  const QByteArray start = fields[kStartField] + '-' + boot;
  const bool plain = std::all_of(start.begin(), start.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
  });
  return plain ? start.toStdString() : std::string();
}

}  // namespace

QString RecoveryFolderPath() {
  QString state = qEnvironmentVariable("XDG_STATE_HOME");
  if (state.isEmpty() || QDir::isRelativePath(state)) state = QDir::homePath() + QStringLiteral("/.local/state");
  return state + QStringLiteral("/velk");
}

ProcessStamp ThisProcess() {
  ProcessStamp stamp{static_cast<long>(QCoreApplication::applicationPid()), StartOf(QStringLiteral("self"))};
  // Without /proc the time of the first call stands in for the start: the same for
  // the whole run, and another for the next.
  static const std::string started = "t" + std::to_string(QDateTime::currentMSecsSinceEpoch());
  if (stamp.start.empty()) stamp.start = started;
  return stamp;
}

bool ProgramRunning(const ProcessStamp& stamp) {
  if (stamp.id <= 0) return false;
  if (::kill(static_cast<pid_t>(stamp.id), 0) != 0 && errno != EPERM) return false;
  const QString process = QString::number(stamp.id);
  if (Ended(process)) return false;
  const QByteArray name = ProcessFile(process, "comm");
  if (!name.isEmpty() && name != ProcessFile(QStringLiteral("self"), "comm")) return false;
  // Without /proc the process is taken for the writer, so that its file stays its own.
  const std::string start = StartOf(process);
  return stamp.start.empty() || start.empty() || start == stamp.start;
}

RecoveryFolder ThisProcessRecoveryFolder() {
  return RecoveryFolder(RecoveryFolderPath().toStdString(), ThisProcess(), ProgramRunning);
}

}  // namespace velk::ui

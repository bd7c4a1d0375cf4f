#include "ui/catalogue_watcher.h"

#include <QFileInfo>

namespace velk::ui {

CatalogueWatcher::CatalogueWatcher(QObject* parent) : QObject(parent) {
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  connect(&settle_, &QTimer::timeout, this, &CatalogueWatcher::Settle);
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &CatalogueWatcher::Stirred);
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &CatalogueWatcher::Stirred);
}

void CatalogueWatcher::Watch(const QStringList& files) {
  if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
  if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
  files_ = files;
  QStringList folders;
  for (const QString& file : files_) {
    const QString folder = QFileInfo(file).absolutePath();
    if (!folders.contains(folder)) folders.append(folder);
  }
  watcher_.addPaths(folders);
  watched_ = Look();
  last_look_ = watched_;
  for (const QString& file : files_) {
    if (watched_.value(file).exists) watcher_.addPath(file);
  }
}

CatalogueWatcher::Stamps CatalogueWatcher::Look() const {
  Stamps stamps;
  for (const QString& file : files_) {
    const QFileInfo info(file);
    stamps.insert(file, info.exists() ? Stamp{true, info.size(), info.lastModified()} : Stamp{});
  }
  return stamps;
}

// Each event starts the wait again: the files are looked at once things are quiet.
void CatalogueWatcher::Stirred() { settle_.start(); }

void CatalogueWatcher::Settle() {
  const Stamps now = Look();
  // A file replaced by renaming is a new file: its watch went with the old one.
  const QStringList watching = watcher_.files();
  for (const QString& file : files_) {
    if (now.value(file).exists && !watching.contains(file)) watcher_.addPath(file);
  }
  if (now != last_look_) {
    // Still being written, or just written: one more look after a quiet spell.
    last_look_ = now;
    settle_.start();
    return;
  }
  if (now == watched_) return;
  if (on_changed && !on_changed()) settle_.start();
}

}  // namespace velk::ui

// Watches the files that a catalogue was read from (the master file, every book it read,
// the template) and tells once they have changed on disk and their writer has finished:
// a file is taken as finished when its size and time stand still from one look to the
// next, so that a book half written is never read. An editor that saves by writing
// another file and renaming it into place ends the watch of the old file; the new one is
// watched again. Changes come in bursts and are told once.
#pragma once

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace velk::ui {

class CatalogueWatcher : public QObject {
 public:
  // How long the files must stand still before they are read.
  static constexpr int kSettleMs = 250;

  explicit CatalogueWatcher(QObject* parent = nullptr);

  // Watches these files from now on, as they stand now; the folders that hold them are
  // watched too, for a file that is created or renamed into place.
  void Watch(const QStringList& files);
  const QStringList& Files() const { return files_; }

  // Told once the files differ from what Watch saw and have stood still; it reads them
  // and calls Watch again. False from it puts the change off to a later look (a dialog
  // is open).
  std::function<bool()> on_changed;

 private:
  struct Stamp {
    bool exists = false;
    qint64 size = 0;
    QDateTime modified;
    friend bool operator==(const Stamp&, const Stamp&) = default;
  };
  using Stamps = QHash<QString, Stamp>;

  Stamps Look() const;
  void Stirred();
  void Settle();

  QFileSystemWatcher watcher_;
  QTimer settle_;
  QStringList files_;
  Stamps watched_;    // as Watch saw them
  Stamps last_look_;  // as the last look saw them
};

}  // namespace velk::ui

// Watches the files that a catalogue was read from (the master file, every book it read,
// the template) and tells once they have changed on disk and their writer has finished:
// a file is taken as finished when its size, time and identity stand still from one look
// to the next, so that a book half written is never read. Changes come in bursts and are
// told once.
//
// The folders that hold the files are watched (Linux inotify), not each file: one watch
// sees every file of its folder by the bytes of its name, as the loader opens a book
// whatever their encoding (Qt's watcher takes names as text and cannot name a
// Windows-1252 one); it sees an editor rename a new file into place; and a catalogue of
// thousands of books costs one watch, where Qt's registers each file in a list it
// searches for every other. A folder moved away and replaced by another of its name (a
// sync tool, a checkout of the folder) is watched again by its path; one that cannot be
// watched is looked at every settling time until it can.
#pragma once

#include <sys/types.h>

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class QSocketNotifier;

namespace velk::ui {

class CatalogueWatcher : public QObject {
 public:
  // How long the files must stand still before they are read.
  static constexpr int kSettleMs = 250;

  explicit CatalogueWatcher(QObject* parent = nullptr);
  ~CatalogueWatcher() override;

  // Watches these files from now on, as they stand now: their paths as the catalogue
  // opened them, the bytes of the names as they are.
  void Watch(std::vector<std::filesystem::path> files);

  // Told once the files differ from what Watch saw and have stood still; it reads them
  // and calls Watch again. False from it puts the change off to a later look (a dialog
  // is open).
  std::function<bool()> on_changed;

 private:
  struct Stamp {
    bool exists = false;
    std::int64_t size = 0;
    std::int64_t modified_ns = 0;
    dev_t device = 0;
    ino_t inode = 0;
    friend bool operator==(const Stamp&, const Stamp&) = default;
  };
  struct Folder {
    std::filesystem::path path;
    std::unordered_set<std::string> names;  // of the watched files in it
    int watch = -1;                         // none while it cannot be watched
    Stamp stamp;                            // the folder that the watch is on
  };

  std::vector<Stamp> Look() const;
  void WatchFolder(Folder& folder);
  bool StillWatched(const Folder& folder) const;
  void ReadEvents();
  void Stirred();
  void Settle();
  void Decide();

  int inotify_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
  QTimer settle_;
  std::vector<std::filesystem::path> files_;
  std::vector<Folder> folders_;
  std::vector<Stamp> watched_;    // as Watch saw them, in the order of files_
  std::vector<Stamp> last_look_;  // as the last look saw them
};

}  // namespace velk::ui

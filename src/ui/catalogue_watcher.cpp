#include "ui/catalogue_watcher.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <unordered_map>

namespace velk::ui {
namespace {

// What happens to a watched file inside the folder, and to the folder itself.
constexpr std::uint32_t kFolderEvents = IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_CREATE | IN_DELETE |
                                        IN_MOVED_FROM | IN_MOVED_TO | IN_MOVE_SELF | IN_DELETE_SELF |
                                        IN_ONLYDIR;
// The folder itself went, or the system dropped events: everything is looked at again.
constexpr std::uint32_t kFolderGone = IN_MOVE_SELF | IN_DELETE_SELF | IN_IGNORED | IN_UNMOUNT | IN_Q_OVERFLOW;

}  // namespace

CatalogueWatcher::CatalogueWatcher(QObject* parent)
    : QObject(parent), inotify_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  connect(&settle_, &QTimer::timeout, this, &CatalogueWatcher::Settle);
  if (inotify_ < 0) return;  // every folder is then looked at in turn
  notifier_ = std::make_unique<QSocketNotifier>(inotify_, QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &CatalogueWatcher::ReadEvents);
}

CatalogueWatcher::~CatalogueWatcher() {
  notifier_.reset();
  if (inotify_ >= 0) ::close(inotify_);
}

void CatalogueWatcher::Watch(std::vector<std::filesystem::path> files) {
  for (const Folder& folder : folders_) {
    if (folder.watch >= 0) ::inotify_rm_watch(inotify_, folder.watch);
  }
  folders_.clear();
  files_ = std::move(files);
  std::unordered_map<std::string, std::size_t> folder_of;
  for (const std::filesystem::path& file : files_) {
    const std::filesystem::path parent =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const auto [place, added] = folder_of.try_emplace(parent.native(), folders_.size());
    if (added) folders_.push_back({parent, {}, -1, {}});
    folders_[place->second].names.insert(file.filename().native());
  }
  for (Folder& folder : folders_) WatchFolder(folder);
  watched_ = Look();
  last_look_ = watched_;
  settle_.stop();
  if (std::any_of(folders_.begin(), folders_.end(), [](const Folder& folder) { return folder.watch < 0; }))
    settle_.start();
}

// One look at each file by its path's bytes: whether it is there, its size, its time
// and which file it is, so that a file put in place of another of the same size and
// time still counts as a change.
std::vector<CatalogueWatcher::Stamp> CatalogueWatcher::Look() const {
  std::vector<Stamp> stamps;
  stamps.reserve(files_.size());
  for (const std::filesystem::path& file : files_) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) {
      stamps.push_back({});
      continue;
    }
    stamps.push_back({true, static_cast<std::int64_t>(status.st_size),
                      static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec,
                      status.st_dev, status.st_ino});
  }
  return stamps;
}

void CatalogueWatcher::WatchFolder(Folder& folder) {
  if (folder.watch >= 0) ::inotify_rm_watch(inotify_, folder.watch);
  folder.watch = -1;
  folder.stamp = {};
  struct stat status {};
  if (inotify_ < 0 || ::stat(folder.path.c_str(), &status) != 0) return;
  folder.watch = ::inotify_add_watch(inotify_, folder.path.c_str(), kFolderEvents);
  if (folder.watch >= 0) folder.stamp = {true, 0, 0, status.st_dev, status.st_ino};
}

// The watch follows the folder it was put on, wherever that folder is moved: the path
// must still lead to that very folder.
bool CatalogueWatcher::StillWatched(const Folder& folder) const {
  if (folder.watch < 0) return false;
  struct stat status {};
  return ::stat(folder.path.c_str(), &status) == 0 && status.st_dev == folder.stamp.device &&
         status.st_ino == folder.stamp.inode;
}

// Events about other files of the folder (an editor's backup, books not in use) are
// passed over.
void CatalogueWatcher::ReadEvents() {
  alignas(inotify_event) char buffer[64 * 1024];
  bool stirred = false;
  for (;;) {
    const ssize_t got = ::read(inotify_, buffer, sizeof buffer);
    if (got <= 0) {
      if (got < 0 && errno == EINTR) continue;
      break;
    }
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      const auto folder = std::find_if(folders_.begin(), folders_.end(),
                                       [event](const Folder& watched) { return watched.watch == event->wd; });
      if (event->mask & IN_Q_OVERFLOW) {
        stirred = true;
      } else if (folder == folders_.end()) {
        continue;  // a watch already given up, telling that it ended
      } else if (event->mask & kFolderGone) {
        stirred = true;
      } else if (event->len > 0 && folder->names.count(event->name) > 0) {
        stirred = true;
      }
    }
  }
  if (stirred) Stirred();
}

// Each event starts the wait again: the files are looked at once things are quiet.
void CatalogueWatcher::Stirred() { settle_.start(); }

void CatalogueWatcher::Settle() {
  for (Folder& folder : folders_) {
    if (!StillWatched(folder)) WatchFolder(folder);
  }
  Decide();
  if (!settle_.isActive() &&
      std::any_of(folders_.begin(), folders_.end(), [](const Folder& folder) { return folder.watch < 0; }))
    settle_.start();
}

void CatalogueWatcher::Decide() {
  std::vector<Stamp> now = Look();
  if (now != last_look_) {
    // Still being written, or just written: one more look after a quiet spell.
    last_look_ = std::move(now);
    settle_.start();
    return;
  }
  if (now == watched_) return;
  if (on_changed && !on_changed()) settle_.start();
}

}  // namespace velk::ui

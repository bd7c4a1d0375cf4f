/*
 * Forces a file's contents or a folder's names out to the disk through fsync.
 */
#include "catalogue/file_sync.h"

#include <fcntl.h>
#include <unistd.h>

namespace velk {

bool SyncFile(std::FILE* file) { return std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0; }

bool SyncFolder(const std::filesystem::path& folder) {
  // O_DIRECTORY makes the open fail for anything but a folder.
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return false;
  const bool synced = ::fsync(descriptor) == 0;
  ::close(descriptor);
  return synced;
}

}  // namespace velk

#include "catalogue/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>

#include "catalogue/file_sync.h"

namespace velk {
namespace {

std::string LastError() { return std::generic_category().message(errno); }

// Another program, or another copy of this one, may be writing beside the same file.
constexpr int kTemporaryNameTries = 32;
// As many links as the system itself follows before it gives up.
constexpr int kMaxLinkHops = 40;

// File names may be this long on the systems that the program runs on.
constexpr std::size_t kMaxNameLength = 255;
// The longest ending that TemporaryName adds.
constexpr std::size_t kTemporaryEndingLength = 32;

// A name beside the target that another writer is unlikely to pick at the same moment;
// a name that is taken all the same is skipped. It begins with as much of the target's
// name as leaves room for its ending, so that it fits wherever the target's name fits.
std::filesystem::path TemporaryName(const std::filesystem::path& target) {
  static unsigned counter = 0;
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  const std::string name = target.filename().string();
  return target.parent_path() / (name.substr(0, kMaxNameLength - kTemporaryEndingLength) + "." +
                                 std::to_string(now % 1000000) + "-" + std::to_string(++counter) + ".part");
}

// The path that a chain of symbolic links ends at, the path itself when it is no link;
// a link that leads to nothing yet ends at the file it would create.
std::filesystem::path FinalTarget(std::filesystem::path path, std::string& failure) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) return path;
    const std::filesystem::path link = std::filesystem::read_symlink(path, error);
    if (error) {
      failure = "cannot follow the link " + path.string() + ": " + error.message();
      return {};
    }
    path = link.is_absolute() ? link : path.parent_path() / link;
  }
  failure = "cannot follow the links of " + path.string() + ": too many levels";
  return {};
}

// The bytes behind an open descriptor when it is a regular file of at most kMaxFileBytes.
std::optional<std::string> ReadRegularFile(int descriptor, const std::filesystem::path& file,
                                           std::string& failure) {
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) {
    failure = "cannot read " + file.string() + ": " + LastError();
    return std::nullopt;
  }
  if (!S_ISREG(status.st_mode)) {
    failure = "cannot read " + file.string() + ": it is not a regular file";
    return std::nullopt;
  }
  const std::string too_large =
      "cannot read " + file.string() + ": it is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
  if (static_cast<std::uintmax_t>(status.st_size) > kMaxFileBytes) {
    failure = too_large;
    return std::nullopt;
  }
  std::string content;
  content.reserve(static_cast<std::size_t>(status.st_size));
  // The file may grow while it is read: the limit holds for what is read, too.
  char buffer[1 << 16];
  while (content.size() <= kMaxFileBytes) {
    const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
    if (got == 0) break;
    if (got > 0) {
      content.append(buffer, static_cast<std::size_t>(got));
    } else if (errno != EINTR) {
      failure = "cannot read " + file.string() + ": " + LastError();
      return std::nullopt;
    }
  }
  if (content.size() > kMaxFileBytes) {
    failure = too_large;
    return std::nullopt;
  }
  return content;
}

bool RewriteInPlace(const std::filesystem::path& file, std::string_view bytes, std::string& failure) {
  std::FILE* out = std::fopen(file.c_str(), "r+b");
  if (!out) {
    failure = "cannot write " + file.string() + ": " + LastError();
    return false;
  }
  const bool written =
      std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
  std::error_code error;
  if (written) std::filesystem::resize_file(file, bytes.size(), error);
  // With no new version beside it, the file itself must reach the disk whole.
  const bool synced = written && !error && SyncFile(out);
  const bool closed = std::fclose(out) == 0;
  if (synced && closed) return true;
  failure = "cannot write " + file.string() + ": " + (error ? error.message() : LastError());
  return false;
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::filesystem::path& file, std::string& failure) {
  // Judged by what was opened, not by its name: a name checked first and opened after
  // can be swapped for a pipe in between, and a pipe opened without O_NONBLOCK waits
  // for a writer that may never come. A terminal opened here never becomes ours.
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    failure = "cannot open " + file.string() + ": " + LastError();
    return std::nullopt;
  }
  std::optional<std::string> content = ReadRegularFile(descriptor, file, failure);
  ::close(descriptor);
  return content;
}

ReplacementFile::ReplacementFile(const std::filesystem::path& target, Links links) {
  // A pipe or a device stays what it is: writing a file in its place would cut off
  // whatever reads it, and a system file would be lost.
  std::error_code error;
  const auto status = links == Links::kFollow ? std::filesystem::status(target, error)
                                              : std::filesystem::symlink_status(target, error);
  if (!error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
      !std::filesystem::is_symlink(status)) {
    failure_ = "cannot replace " + target.string() + ": it is not a regular file";
    target_refused_ = true;
    return;
  }
  target_ = links == Links::kFollow ? FinalTarget(target, failure_) : target;
  if (target_.empty()) {
    target_refused_ = true;
    return;
  }
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    temporary_ = TemporaryName(target_);
    // "x": never write through a file or link that is already there.
    file_ = std::fopen(temporary_.c_str(), "wbx");
    if (file_ || errno != EEXIST) break;
  }
  if (file_) return;
  failure_ = "cannot create a file beside " + target_.string() + ": " + LastError();
  temporary_.clear();  // not ours to remove
}

ReplacementFile::~ReplacementFile() { Discard(); }

void ReplacementFile::Write(std::string_view bytes) {
  if (file_ && !bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file_);
}

bool ReplacementFile::Finish() {
  // A temporary still there without its file was finished before; none was never made.
  if (!file_) return !temporary_.empty();
  // On the disk before its name moves to it, so that the rename never puts an empty or
  // partial file in the target's place.
  const bool written = std::ferror(file_) == 0 && SyncFile(file_);
  if (!written) return Fail("cannot write " + target_.string());
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!closed) return Fail("cannot write " + target_.string());
  return true;
}

bool ReplacementFile::Commit() {
  if (!Finish()) return false;

  // The new version keeps the access rights of the file that it replaces; a link that it
  // replaces has none of its own.
  std::error_code error;
  const auto earlier = std::filesystem::symlink_status(target_, error);
  if (!error && std::filesystem::is_regular_file(earlier)) {
    std::filesystem::permissions(temporary_, earlier.permissions(), error);
  }
  std::filesystem::rename(temporary_, target_, error);
  if (error) {
    failure_ = "cannot replace " + target_.string() + ": " + error.message();
    Discard();
    return false;
  }
  temporary_.clear();
  // The new version stands once renamed; a folder whose names cannot be synced (some
  // file systems refuse) leaves it standing as the system keeps it, so this is no failure.
  SyncFolder(target_.parent_path().empty() ? std::filesystem::path(".") : target_.parent_path());
  return true;
}

bool ReplacementFile::Fail(const std::string& what) {
  failure_ = what + ": " + LastError();
  Discard();
  return false;
}

void ReplacementFile::Discard() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (temporary_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove(temporary_, ignored);
  temporary_.clear();
}

bool ReplaceFileBytes(const std::filesystem::path& file, std::string_view bytes, std::string& failure) {
  ReplacementFile replacement(file);
  if (!replacement.IsOpen() && !replacement.TargetRefused()) {
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error)) return RewriteInPlace(file, bytes, failure);
  }
  replacement.Write(bytes);
  if (replacement.Commit()) return true;
  failure = replacement.Failure();
  return false;
}

}  // namespace velk

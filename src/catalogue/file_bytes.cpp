#include "catalogue/file_bytes.h"

#include <cerrno>
#include <chrono>
#include <system_error>

namespace velk {
namespace {

std::string LastError() { return std::generic_category().message(errno); }

// Another program, or another copy of this one, may be writing beside the same file.
constexpr int kTemporaryNameTries = 32;

// A name beside the target that another writer is unlikely to pick at the same moment;
// a name that is taken all the same is skipped.
std::filesystem::path TemporaryName(const std::filesystem::path& target) {
  static unsigned counter = 0;
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  std::filesystem::path name = target;
  name += "." + std::to_string(now % 1000000) + "-" + std::to_string(++counter) + ".part";
  return name;
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::filesystem::path& file, std::string& failure) {
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) {
    failure = "cannot open " + file.string() + ": " + LastError();
    return std::nullopt;
  }
  std::string content;
  std::error_code size_unknown;
  const auto size = std::filesystem::file_size(file, size_unknown);
  if (!size_unknown) content.reserve(static_cast<std::size_t>(size));
  char buffer[1 << 16];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) content.append(buffer, got);
  const bool read_failed = std::ferror(in) != 0;
  if (read_failed) failure = "cannot read " + file.string() + ": " + LastError();
  std::fclose(in);
  if (read_failed) return std::nullopt;
  return content;
}

ReplacementFile::ReplacementFile(std::filesystem::path target) : target_(std::move(target)) {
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

bool ReplacementFile::Commit() {
  if (!file_) return false;
  const bool written = std::ferror(file_) == 0 && std::fflush(file_) == 0;
  if (!written) return Fail("cannot write " + target_.string());
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!closed) return Fail("cannot write " + target_.string());

  // The new version keeps the access rights of the one that it replaces.
  std::error_code error;
  const auto earlier = std::filesystem::status(target_, error);
  if (!error && std::filesystem::exists(earlier)) {
    std::filesystem::permissions(temporary_, earlier.permissions(), error);
  }
  std::filesystem::rename(temporary_, target_, error);
  if (error) {
    failure_ = "cannot replace " + target_.string() + ": " + error.message();
    Discard();
    return false;
  }
  temporary_.clear();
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

}  // namespace velk

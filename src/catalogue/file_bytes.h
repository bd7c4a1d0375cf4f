// Whole files as the bytes that were read, and the replacing of a file by a complete
// new version: the book manager's record of the books in use, saved designs and the
// exported page are written beside their final name and put in place only when whole,
// so that a failure never leaves half a file over the earlier one.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velk {

// Far above any real catalogue, design or template; a larger file is refused rather
// than read into memory.
inline constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{256} << 20;

// The bytes of a regular file of at most kMaxFileBytes; nothing when it cannot be read,
// with the reason in failure. Opening never waits, and pipes, devices and folders are
// refused before a byte of them is read, so that none of them can hold the program or
// fill its memory, even when one takes the file's place while it is opened.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& file, std::string& failure);

class ReplacementFile {
 public:
  // What a symbolic link in the target's place stands for: the file it leads to, which
  // the user chose to keep elsewhere, or a name that only the program writes, whose link
  // someone else put there and which is replaced by a file of its own.
  enum class Links { kFollow, kReplace };

  // Creates a new temporary file beside the file that target names: through symbolic
  // links, so that the file they lead to is the one replaced and the links stay, unless
  // told to replace them. A target that exists and is not a regular file is refused.
  explicit ReplacementFile(const std::filesystem::path& target, Links links = Links::kFollow);
  // A temporary that was not put in place is removed.
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // False when the temporary could not be created; Failure() says why.
  bool IsOpen() const { return file_ != nullptr; }
  void Write(std::string_view bytes);
  // Puts the whole new version on the disk and closes it, so that many new versions can
  // wait for their Commit together without holding a descriptor each. False when a write
  // or the closing failed: the temporary is then gone. Commit finishes it when needed.
  bool Finish();
  // Puts the complete new version in the target's place. False when a write, the
  // closing or the renaming failed: the target is then as it was, the temporary gone.
  bool Commit();
  const std::string& Failure() const { return failure_; }
  // Whether the target was refused for what it is, rather than for the folder around it.
  bool TargetRefused() const { return target_refused_; }

 private:
  bool Fail(const std::string& what);
  void Discard();

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  std::FILE* file_ = nullptr;
  std::string failure_;
  bool target_refused_ = false;
};

// Replaces the file's content with bytes through a ReplacementFile. When no temporary
// file can be created beside it (a folder that the user may not write in, holding a
// file that he may), the existing file is rewritten in place instead. False after
// setting failure when neither worked.
bool ReplaceFileBytes(const std::filesystem::path& file, std::string_view bytes, std::string& failure);

}  // namespace velk

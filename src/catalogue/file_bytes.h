// Whole files as the bytes that were read, and the replacing of a file by a complete
// new version: the book manager's record of the books in use and the exported page are
// written beside their final name and put in place only when whole, so that a failure
// never leaves half a file over the earlier one.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velk {

// The file's bytes; nothing when it cannot be read, with the reason in failure.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& file, std::string& failure);

class ReplacementFile {
 public:
  // Creates a new temporary file in the target's folder.
  explicit ReplacementFile(std::filesystem::path target);
  // A temporary that was not put in place is removed.
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // False when the temporary could not be created; Failure() says why.
  bool IsOpen() const { return file_ != nullptr; }
  void Write(std::string_view bytes);
  // Puts the complete new version in the target's place. False when a write, the
  // closing or the renaming failed: the target is then as it was, the temporary gone.
  bool Commit();
  const std::string& Failure() const { return failure_; }

 private:
  bool Fail(const std::string& what);
  void Discard();

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  std::FILE* file_ = nullptr;
  std::string failure_;
};

}  // namespace velk

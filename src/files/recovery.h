// Crash recovery: the design with unsaved changes written, whole, to a file of this
// process's own in the user's state folder after every change, and offered back at the
// next start when the process that wrote it did not close normally.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/design_state.h"

namespace velk {

struct RecoveryRecord {
  std::string file;        // the design file the design belongs to; empty when untitled
  std::int64_t time = 0;   // when it was written, in seconds since 1970
  DesignState state;
};

// The record with its numbers in the design file's fixed form, so that it reads back the
// same whatever decimal separator the next start has.
std::string RecoveryText(const RecoveryRecord& record);
// Nothing when the text is not a whole recovery record. A record of the earlier version,
// whose factors carry the decimal separator of the process that wrote it, reads as well.
std::optional<RecoveryRecord> ReadRecoveryText(std::string_view text);

// The recovery files of one folder, each named after the process that writes it.
class RecoveryFolder {
 public:
  // running tells whether the process of an id still runs.
  RecoveryFolder(std::filesystem::path folder, long process_id, std::function<bool(long)> running);

  const std::filesystem::path& OwnFile() const { return own_file_; }
  // Writes this process's file atomically, creating the folder; the failure, if any.
  std::optional<std::string> Write(const RecoveryRecord& record) const;
  void Remove() const;
  // The files left behind by processes that no longer run, the newest first.
  std::vector<std::filesystem::path> Leftovers() const;
  // Makes a leftover this process's own file; false when another process took it first.
  bool Claim(const std::filesystem::path& leftover) const;
  // Moves this process's file out of the way under a name no start offers; the new name.
  std::filesystem::path SetAside() const;

 private:
  std::filesystem::path folder_;
  std::filesystem::path own_file_;
  std::function<bool(long)> running_;
};

// "2026-12-15 07:30", in local time.
std::string RecoveryTimeText(std::int64_t time);

}  // namespace velk

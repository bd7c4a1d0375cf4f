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

#include "workspace/design_state.h"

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

// A process as its recovery file is named after it: its id, and what tells it from every
// earlier process that had the same id (its start, the system's boot). Ids come round
// again, and inside a container every run may have the same one.
struct ProcessStamp {
  long id = 0;
  // Letters, digits and "-"; empty in the names that earlier versions gave, the id alone.
  std::string start;

  bool operator==(const ProcessStamp&) const = default;
};

// The recovery files of one folder, each named after the process that writes it.
class RecoveryFolder {
 public:
  // Files set aside are kept this long for the user to look at.
  static constexpr int kSetAsideDays = 30;

  enum class Claim { kTaken, kTakenElsewhere, kNoFile };

  // running tells whether the process of a stamp still runs; this process, named by
  // process, runs.
  RecoveryFolder(std::filesystem::path folder, ProcessStamp process,
                 std::function<bool(const ProcessStamp&)> running);

  const std::filesystem::path& OwnFile() const { return own_file_; }
  // Writes this process's file atomically, creating the folder; the failure, if any. The
  // file is always one that this process made: a link in its place is replaced, never
  // followed.
  std::optional<std::string> Write(const RecoveryRecord& record) const;
  void Remove() const;
  // The files left behind by processes that no longer run, the newest first: a file of
  // this process's id that is not its own belongs to an earlier process.
  std::vector<std::filesystem::path> Leftovers() const;
  // Makes a leftover this process's own file. Another process may have taken it first;
  // a leftover that is no regular file (a link, a pipe, a folder) is not taken, to be
  // set aside.
  Claim Take(const std::filesystem::path& leftover) const;
  // Moves a file of the folder, a link as the link itself, out of the way under a name
  // that no start offers and that tells when it was set aside; the new name.
  std::filesystem::path SetAside(const std::filesystem::path& file) const;
  // Removes what was set aside more than kSetAsideDays ago.
  void RemoveOldSetAside() const;

 private:
  std::filesystem::path folder_;
  ProcessStamp process_;
  std::filesystem::path own_file_;
  std::function<bool(const ProcessStamp&)> running_;
};

// "2026-12-15 07:30", in local time.
std::string RecoveryTimeText(std::int64_t time);

}  // namespace velk

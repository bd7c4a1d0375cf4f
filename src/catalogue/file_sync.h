// Waiting for the disk: a file replaced by a new version must be on the disk before its
// name moves to it, and the move itself once done, or a crash or power cut right after
// a save could leave an empty file where the design was. The one place where the core
// speaks to the system beyond the standard library.
#pragma once

#include <cstdio>
#include <filesystem>

namespace velk {

// What was written to the open file (flushed from its buffer first) is on the disk; false
// when the system could not say so.
bool SyncFile(std::FILE* file);

// The folder's names, as renames and new files left them, are on the disk; false when the
// folder cannot be opened or the system could not say so.
bool SyncFolder(const std::filesystem::path& folder);

}  // namespace velk

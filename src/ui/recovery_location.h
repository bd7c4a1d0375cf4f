// Where this process keeps its recovery file: $XDG_STATE_HOME/velk, by default
// ~/.local/state/velk, one file for each running program, named after its process: its
// id, its start and the system's boot, so that no later process takes an earlier one's
// name.
#pragma once

#include <QString>

#include "files/recovery.h"

namespace velk::ui {

QString RecoveryFolderPath();

// This process as its recovery file names it.
ProcessStamp ThisProcess();

// Whether the process of a stamp still runs as this program: an id that another process
// took over since, or another program, does not count.
bool ProgramRunning(const ProcessStamp& process);

RecoveryFolder ThisProcessRecoveryFolder();

}  // namespace velk::ui

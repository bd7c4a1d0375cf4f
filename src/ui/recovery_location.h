// Where this process keeps its recovery file: $XDG_STATE_HOME/velk, by default
// ~/.local/state/velk, one file for each running program, named after its process.
#pragma once

#include <QString>

#include "files/recovery.h"

namespace velk::ui {

QString RecoveryFolderPath();

// Whether the process of an id still runs as this program: an id that another program
// took over since does not count.
bool ProgramRunning(long process_id);

RecoveryFolder ThisProcessRecoveryFolder();

}  // namespace velk::ui

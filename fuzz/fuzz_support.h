// What the fuzz targets share: a program folder made once per process, with a small
// catalogue so that scripts and designs have something to reach, and a main window
// started up on it.
#pragma once

#include <filesystem>
#include <string_view>

#include "workspace/design_editor.h"

namespace velk::fuzz {

const std::filesystem::path& FuzzFolder();
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

// The started window and the dialogs that answer it; their messages are emptied on
// every call, so that they do not pile up over a run.
ScriptedDialogs& FuzzDialogs();
DesignEditor& StartedWindow();

}  // namespace velk::fuzz

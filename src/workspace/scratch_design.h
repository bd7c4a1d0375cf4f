// A copy of a design's window logic with edits of its own, for whatever must run the
// design's scripts without touching it: the sheet's and the page's template fill in
// their fields here, so that a field that assigns a window or record field changes the
// copy. What a script would tell the user is kept for the caller, or told through the
// dialogs given.
#pragma once

#include <string>
#include <vector>

#include "workspace/design_editor.h"
#include "workspace/user_dialogs.h"

namespace velk {

class ScratchDesign {
 public:
  explicit ScratchDesign(const DesignEditor& design) : ScratchDesign(design, told_) {}
  ScratchDesign(const DesignEditor& design, UserDialogs& dialogs)
      : window_(dialogs, design.catalogue.ProgramFolder) {
    window_.CopyDesignFrom(design);
  }
  ScratchDesign(const ScratchDesign&) = delete;
  ScratchDesign& operator=(const ScratchDesign&) = delete;

  DesignEditor& Window() { return window_; }
  // The messages the copy's scripts raised, when no dialogs were given.
  std::vector<std::string>& Told() { return told_.messages; }

 private:
  ScriptedDialogs told_;
  DesignEditor window_;
};

}  // namespace velk

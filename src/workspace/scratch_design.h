// A copy of a design's window logic with records and dialogs of its own, for whatever
// must run the design's scripts without touching it: the sheet's template fills in its
// fields here, so that a field that assigns a window or record field changes the copy,
// and what a script would tell the user is kept for the caller instead of shown.
#pragma once

#include <string>
#include <vector>

#include "catalogue/catalogue_copy.h"
#include "workspace/design_editor.h"
#include "workspace/user_dialogs.h"

namespace velk {

class ScratchDesign {
 public:
  explicit ScratchDesign(const DesignEditor& design) : window_(told_, design.catalogue.ProgramFolder) {
    RecordCopies records;
    window_.CopyDesignFrom(design, records);
  }
  ScratchDesign(const ScratchDesign&) = delete;
  ScratchDesign& operator=(const ScratchDesign&) = delete;

  DesignEditor& Window() { return window_; }
  // The messages the copy's scripts raised.
  std::vector<std::string>& Told() { return told_.messages; }

 private:
  ScriptedDialogs told_;
  DesignEditor window_;
};

}  // namespace velk

// The design's state as undo, redo and crash recovery keep it: the Design and how the
// window shows it (the chosen modification selected), which is restored with it but is
// no change of its own.
#pragma once

#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "workspace/design.h"

namespace velk {

class DesignEditor;

// Two states hold the same design when their designs are equal: the user's own texts
// and the selection are restored with it, but are no change of their own.
struct DesignState {
  Design design;
  OwnTexts own;
  std::string selected;  // the selected chosen modification
  friend bool operator==(const DesignState&, const DesignState&) = default;
};

DesignState CaptureDesign(const DesignEditor& window);

// Puts the design back into the window as one action, ending in one recalculation and
// asking nothing: an entry that the catalogue holds is taken whatever its book, one that
// it lacks is resolved quietly (ResolveQuietly). Gives what had to be left out.
std::vector<std::string> RestoreDesign(DesignEditor& window, const DesignState& state);

// Reads the catalogue again and puts the design back in the same way.
std::vector<std::string> ReloadKeepingDesign(DesignEditor& window, const DesignState& state);
// The same with a catalogue that ReadCatalogue read beforehand, on any thread.
std::vector<std::string> ReloadKeepingDesign(DesignEditor& window, const DesignState& state, Catalogue read);

// What the change from one state to the next did (see DescribeChange of two designs).
inline std::string DescribeChange(const DesignState& before, const DesignState& after) {
  return DescribeChange(before.design, after.design);
}

}  // namespace velk

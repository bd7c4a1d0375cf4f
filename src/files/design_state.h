// The design's state as undo, redo and crash recovery keep it: the Design and how the
// window shows it (the chosen modification selected), which is restored with it but is
// no change of its own.
#pragma once

#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "files/design.h"

namespace velk {

class DesignEditor;

struct DesignState {
  Design design;
  std::string selected;  // the selected chosen modification
};

// Two states of the same design, field by field. The selection and which texts are the
// user's own are how the window shows the design, restored with it but no change of
// their own.
inline bool SameDesign(const DesignState& a, const DesignState& b) {
  const Design& x = a.design;
  const Design& y = b.design;
  return x.name == y.name && x.chassis == y.chassis && x.engine == y.engine && x.seating == y.seating &&
         x.entry == y.entry && x.multipliers == y.multipliers && x.strict == y.strict && x.mods == y.mods;
}

DesignState CaptureDesign(const DesignEditor& window);

// Puts the design back into the window as one action, ending in one recalculation. An
// entry that the catalogue lacks is resolved as loading a file resolves it (asking the
// user); one that it holds is taken without a word, whatever its book.
void RestoreDesign(DesignEditor& window, const DesignState& state);

// Reads the catalogue again and puts the design back as one action, asking nothing.
// Gives what the design named that the catalogue no longer holds, which was passed over.
std::vector<std::string> ReloadKeepingDesign(DesignEditor& window);
// The same with a catalogue that ReadCatalogue read beforehand, on any thread.
std::vector<std::string> ReloadKeepingDesign(DesignEditor& window, Catalogue read);

// What the change from one state to the next did (see DescribeChange of two designs).
inline std::string DescribeChange(const DesignState& before, const DesignState& after) {
  return DescribeChange(before.design, after.design);
}

}  // namespace velk

// The design's state: the text that Save As writes, with what the window shows of the
// design that the file cannot hold exactly. Tracking compares it, undo and redo keep and
// restore it, crash recovery writes it.
#pragma once

#include <array>
#include <string>

namespace velk {

class MainWindow;

struct DesignState {
  std::string text;  // the design as Save As writes it (DesignStateText)
  // The texts as typed, double quotes and all.
  std::string name;
  std::string seating;
  std::string entry;
  int strict = 0;  // Strict Values, which the file does not keep
  // The multiplier boxes (the ambulance first), every factor field and factor bar,
  // also those of unchecked boxes that the file writes as 0.
  std::array<int, 5> checks{};
  std::array<std::string, 4> factors;
  std::array<int, 4> factor_bars{};
  // How the window shows the design, restored with it but no change of its own.
  std::string seating_own;
  std::string entry_own;
  std::string selected;  // the selected chosen modification
};

// Two states of the same design: saving either writes the same file, and Strict Values
// shows the same values.
bool SameDesign(const DesignState& a, const DesignState& b);

DesignState CaptureDesign(MainWindow& window);

// Whether a state read back from a file holds a design text that can be restored.
bool WellFormed(const DesignState& state);

// Puts the design back into the window as one action, ending in one recalculation. An
// entry that the catalogue lacks is resolved as loading a file resolves it (asking the
// user); one that it holds is taken without a word, whatever its book.
void RestoreDesign(MainWindow& window, const DesignState& state);

// What the change from one state to the next did, as the Edit menu names it after
// "Undo" and "Redo": "add Armour Plating", "level of Armour Plating", "chassis".
std::string DescribeChange(const DesignState& before, const DesignState& after);

}  // namespace velk

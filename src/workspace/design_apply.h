// The only two places where a design leaves the window's logic or enters it: Capture
// reads the Design the window shows, Apply puts one in. Open, undo, redo and crash
// recovery all apply a Design; they differ only in the options named below.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "workspace/design.h"
#include "workspace/design_state.h"
#include "workspace/resolve_reference.h"

namespace velk {

class DesignEditor;

Design Capture(const DesignEditor& window);

// How a design is put in.
struct ApplyHow {
  // Open takes a file the way the user would make the design, step by step, and every
  // script sees each step's recalculation. Otherwise recalculation is held back until
  // the whole design stands, with one at the end (undo, redo, recovery).
  bool hold_recalc = false;
  // The kind filter goes back to its first row before the chassis is shown.
  bool reset_kind_filter = false;
  // Every entry is checked against its book, also one the catalogue holds (with a
  // notice when another book defines it); otherwise only an entry the catalogue lacks
  // is asked about.
  bool check_every_book = false;
  // A modification that the catalogue lacks after all, or one named twice, stops the
  // apply; otherwise it is passed over.
  bool stop_at_bad_modification = false;
  // Everything the window shows is put back: Strict Values, every multiplier with its
  // bar and factor, the user's own texts, the row selected. Otherwise only what a file
  // holds: an unchecked multiplier stays as it was and the own texts are told from the
  // chassis's.
  bool whole_window = false;
  // What the design holds: a file's version names it.
  DesignLayout layout;
  // Where the file's reading stopped, and the line of each entry read.
  std::optional<DesignStop> stop;
  EntryLines lines;
  // The user's own texts and the chosen modification to select (with the whole window).
  OwnTexts own;
  std::string selected;
  // Nothing is asked: an entry that the catalogue lacks is resolved quietly
  // (ResolveQuietly), and what it cannot be had is left out and told in the result.
  bool quiet = false;

  // The Open command's form for a file read.
  static ApplyHow Opening(const DesignRead& read);
  // Undo, redo, recovery and the design put back after the catalogue was read again:
  // the whole window, quietly.
  static ApplyHow Restoring(const DesignState& state);
};

// How an apply ended: a stop with its line and reason, and every entry the design names
// that is not in the window as the design has it (skipped, or a dummy in its place). The
// lines are where each entry left out, and each entry the user was asked about, stands in
// the file, in order; 0 for a design that no file holds.
struct ApplyResult {
  std::optional<DesignStop> stop;
  std::vector<std::string> left_out;
  std::vector<int> left_out_lines;
  std::vector<int> asked_lines;
  bool Whole() const { return !stop && left_out.empty(); }
};

// Unless quiet, the user is asked about the entries (ResolveEntry); an answer given for
// the rest of the file holds for this design alone.
ApplyResult Apply(DesignEditor& window, const Design& design, const ApplyHow& how);

}  // namespace velk

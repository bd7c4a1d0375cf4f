// The design as a value: everything a design file holds, plus what the window shows of
// it that a file cannot hold exactly (texts with double quotes, Strict Values, the
// factors and bars of unchecked multipliers). Two designs are the same when every field
// is: any difference is a change. The reader and writer (files/design_text.h) turn it
// into file text and back, Capture and Apply take it out of the window's logic and put it in.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workspace/multipliers.h"

namespace velk {

// A chassis or an engine as a design names it; the book is empty in files older than
// 1.4, which name no books.
struct DesignEntry {
  std::string book;
  std::string name;
  friend bool operator==(const DesignEntry&, const DesignEntry&) = default;
};

struct DesignModification {
  std::string book;
  std::int16_t level = 0;
  std::string name;
  friend bool operator==(const DesignModification&, const DesignModification&) = default;
};

// One of the five multipliers: its check box state (0, 1, 2), its factor as a number
// (nothing when the factor field holds none; the ambulance has no factor) and its bar.
struct DesignMultiplier {
  int check = 0;
  std::optional<double> factor;
  int bar = 0;
  friend bool operator==(const DesignMultiplier&, const DesignMultiplier&) = default;
};
struct Design {
  std::string name;
  DesignEntry chassis;
  DesignEntry engine;
  std::string seating;  // as shown
  std::string entry;
  std::array<DesignMultiplier, kMultiplierCount> multipliers{};
  int strict = 0;  // Strict Values, which the file does not keep
  std::vector<DesignModification> mods;  // in the order they were chosen

  friend bool operator==(const Design&, const Design&) = default;
};

// Which of the Seating and Entry texts shown are the user's own (empty when the field
// follows the chassis's text): how the window shows a design, kept with it but no change
// of its own, since a text becomes the user's own or the chassis's only as it changes.
struct OwnTexts {
  std::string seating;
  std::string entry;
  friend bool operator==(const OwnTexts&, const OwnTexts&) = default;
};

// What a design file's version says it holds besides the name, the chassis, the engine
// and the modifications.
struct DesignLayout {
  bool books = true;              // from 1.4
  bool seating_and_entry = true;  // from 1.26
  bool multipliers = true;        // from 1.2
};

// Where the reading of a file stopped: the part it was reading, the line, the column
// where it is known (0 when not) and why.
enum class DesignPart { Name, Chassis, Engine, Seating, Entry, Multipliers, Modification };
struct DesignStop {
  DesignPart part = DesignPart::Name;
  int line = 0;
  int column = 0;
  std::string reason;
};

// The line where each entry of a design file stands, counted from 1.
struct EntryLines {
  int chassis = 0;
  int engine = 0;
  std::vector<int> mods;  // the line of each modification read
};

// A design file's text read without a window. The design holds what the file held up
// to the stop, if any; a multiplier the file leaves unchecked (0 or less) has check 0
// and no factor, since Open leaves such a multiplier as the window had it.
struct DesignRead {
  Design design;
  DesignLayout layout;
  std::optional<DesignStop> stop;
  EntryLines lines;
};

// What the change from one design to the next did, as the Edit menu names it after
// "Undo" and "Redo": "add Armour Plating", "level of Armour Plating", "chassis Skiff".
std::string DescribeChange(const Design& before, const Design& after);

}  // namespace velk

// The design file's text, read into a Design and written from one, with no window and no
// files on disk: what the file says, not what the catalogue makes of it.
#pragma once

#include <string>
#include <string_view>

#include "workspace/design.h"

namespace velk {

// Whether the text's first field begins with "Velk", as every design file's does; a
// text without a first field is empty.
enum class DesignHeader { Valid, Empty, Foreign };
DesignHeader CheckDesignHeader(std::string_view content);
// Reads a text whose header is valid (CheckDesignHeader).
DesignRead ReadDesignText(std::string_view content);

// The file text that Save As writes: the newest layout, CR LF line ends, numbers with
// ".". An unchecked multiplier is written as 0. Nothing, and the reason, when a text
// holds a double quote or a checked factor is no number, which the file cannot hold.
struct DesignText {
  std::string text;
  std::string failure;  // completes "The design was not saved: "
  bool bad_factor = false;  // the failure is a checked factor that is no number
};
DesignText WriteDesignText(const Design& design);
// The same text for any design: a double quote written as a single quote, a factor that
// is no number as 0. What undo and recovery compare and keep of the file's layout.
std::string DesignStateText(const Design& design);

// A number as the design's files write it: the shortest text that reads back as the same
// double, with "." whatever the user's locale.
std::string FixedNumberText(double value);

}  // namespace velk

// The design as a few lines of plain text, for pasting into a chat or a forum post: its
// name, chassis and engine, the values against their maxima, the costs and the chosen
// modifications with their levels. Edit > Copy Design as Text and `velk-cli summary`
// give this same text.
#pragma once

#include <string>

namespace velk {

class DesignEditor;

// Every number as the window shows it, in the user's decimal separator; the fields the
// window hides are left out, and a value over its limit is marked "(over)". Each line
// ends in "\n"; no control character of a design's or a book's text breaks a line.
std::string DesignSummary(const DesignEditor& logic);

}  // namespace velk

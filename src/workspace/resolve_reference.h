// Checking a catalogue entry that a design file names against the catalogue in use:
// telling the user what does not match, and letting them load the entry's book on the
// spot, put a dummy entry in its place, or leave the entry out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "workspace/user_dialogs.h"

namespace velk {

class DesignEditor;

// The kinds of reference that a design file holds; any other value counts as a
// modification.
inline constexpr int16_t kChassisReference = 1;
inline constexpr int16_t kEngineReference = 2;
inline constexpr int16_t kModReference = 3;

// What became of an entry: the catalogue held it, its book was loaded, a dummy entry
// stands in for it, or it is passed over.
enum class Resolution { Found, Loaded, Dummy, Skipped };

// How the loader may use the entry. An engine is looked up among the engines of the
// chassis selected in ChassisList. The answer "Yes" loads the book and "No" adds a dummy
// entry, and both let the entry be used; "Cancel" passes it over. An answer given for
// the rest of the file is kept in rest_of_file, which the reading of one file holds: it
// answers every further entry of that file, without the message or the question.
Resolution ResolveEntry(DesignEditor& window, std::optional<Answer>& rest_of_file, int16_t reference_kind,
                        const std::string& book, const std::string& name);
// The same without a question, for a design put back as it stood (undo, redo, crash
// recovery, the catalogue read again): an entry that the catalogue lacks comes back as
// the user's answers first made it, its book read on demand when the book is not in use,
// a dummy when the design names no book for it; otherwise it is passed over.
Resolution ResolveQuietly(DesignEditor& window, int16_t reference_kind, const std::string& book,
                          const std::string& name);

// The text broken into lines after the last space that stands before the width, each
// line ended by a carriage return. A run of the width or longer without such a space is
// cut hard, so that every line stays shorter than the width and nothing is lost.
std::string WrapText(std::string_view text, int16_t width);

}  // namespace velk

// What adding a modification would do to the design now, and whether it fits: the
// answer to "what can I still put on this vehicle?", for every modification of the
// catalogue. A preview is what the window would show after the user's Add (or, for a
// chosen modification, Remove), compared with what it shows now.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "script/window_fields.h"

namespace velk {

enum class Verdict {
  Fits,    // none of the others
  Over,    // a value that is not over its limit now would be
  Limit,   // the modification's own limit is not met after adding it
  Error,   // a script failed or the recalculation stopped
  Chosen,  // chosen already: the preview is what removing it would do
};

std::string_view VerdictName(Verdict verdict);

struct FieldChange {
  std::string field;
  std::string before;
  std::string after;

  friend bool operator==(const FieldChange&, const FieldChange&) = default;
};

// A value that would newly have the warning colour, and the limit it breaks.
struct NewlyOver {
  std::string field;
  std::string value;
  std::string limit_field;
  std::string limit_value;
};

struct Preview {
  std::string mod;
  Verdict verdict = Verdict::Fits;
  std::vector<FieldChange> changes;  // the value fields, then Cost, Markup and CostY
  std::vector<NewlyOver> overs;
  // For an error the first message the user would have been shown; for a limit that
  // is not met the limit's script.
  std::string reason;
  // For an error that a failing statement gave: why it failed and where.
  std::optional<FailureReason> failure;
  // For a chosen modification: whether its limit is met in the design as it stands,
  // and the limit's script.
  bool limit_met = true;
  std::string limit;
  // For a limit that is not met (after adding it, or as the design stands for a chosen
  // modification): the parts that fail, with their values.
  std::string limit_reason;
  // For a change of the markup: the causes it gains ("×4 military, set by Concealed
  // Weapon Bay"), then those it loses ("without ×1.25 Concealed Weapon Bay"), worded as
  // the Cost Breakdown words them.
  std::vector<std::string> markup_causes;
};

// The changes as FIELD:OLD>NEW, separated by single blanks.
std::string ChangesText(const Preview& preview);

// What the row's tooltip says: the verdict with its reason, then the changes with
// their captions ("Cost 69 → 94, Load used 0 → 75 (over Load 70)"), and a change of the
// markup with its causes on a line of its own ("Markup 1.1 → 5.5: ×4 military, set by
// Concealed Weapon Bay"), in UTF-8 whatever the books' code page.
std::string PreviewDescription(const Preview& preview);

}  // namespace velk

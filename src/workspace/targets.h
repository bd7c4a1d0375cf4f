// The user's targets: a ceiling or a floor on a value ("Suggested cost <= 900", a
// budget; "Speed >= 120"). They belong to the window, not to the design: a design file
// never holds them. A modification that would take a value across its target is marked
// as one that does not fit, and a design that breaks one lists it among its problems.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workspace/design_editor.h"
#include "workspace/preview.h"

namespace velk {

struct Target {
  std::string field;  // one of SortFields()
  bool ceiling = true;  // at most the bound; a floor is at least the bound
  double bound = 0;

  friend bool operator==(const Target&, const Target&) = default;
};

// "Suggested cost <= 900; Speed >= 120": targets separated by semicolons, each a value's
// name or caption, <= or >= (or ≤ ≥), and a number in the user's decimal separator.
struct TargetsRead {
  std::vector<Target> targets;
  std::vector<std::string> wrong;  // the parts that are no target, as written
};
TargetsRead ReadTargets(std::string_view text);
// The targets as ReadTargets reads them back, with the fields' captions.
std::string TargetsText(const std::vector<Target>& targets);
// One target as the user reads it: "Suggested cost ≤ 900".
std::string TargetText(const Target& target);

// Whether a value breaks the target.
bool Breaks(const Target& target, double value);

// The targets that the preview's modification would take its value across, or further
// across: a change away from the bound to a value beyond it.
std::vector<const Target*> TargetsBroken(const Preview& preview, const std::vector<Target>& targets);

// A line of the Problems area for each target the design breaks as it stands:
// "Suggested cost 1000 breaks the target ≤ 900".
std::vector<std::string> TargetProblems(const DesignEditor& design, const std::vector<Target>& targets);

}  // namespace velk

// What the change from one design to the next did, in the Edit menu's words.
#include <optional>
#include <string>
#include <vector>

#include "workspace/design.h"

namespace velk {
namespace {

// The pointer returned points into mods, so it holds only while that vector lives unchanged; null
// means the name is absent.
const DesignModification* FindMod(const std::vector<DesignModification>& mods, const std::string& name) {
  for (const DesignModification& mod : mods) {
    if (mod.name == name) return &mod;
  }
  return nullptr;
}

// The modifications of one list that the other lacks.
std::vector<std::string> Missing(const std::vector<DesignModification>& from,
                                 const std::vector<DesignModification>& in) {
  // Names alone are compared, so a modification whose level changed is not missing here;
  // DescribeModifications looks at levels afterwards.
  std::vector<std::string> missing;
  for (const DesignModification& mod : from) {
    if (!FindMod(in, mod.name)) missing.push_back(mod.name);
  }
  return missing;
}

// Expects at least one name, which the callers check first. One name gives "add X", three give
// "add 3 modifications".
std::string Counted(const char* verb, const std::vector<std::string>& names) {
  if (names.size() == 1) return std::string(verb) + " " + names.front();
  return std::string(verb) + " " + std::to_string(names.size()) + " modifications";
}

// Additions win over removals: swapping one modification for another reads as "add". Levels are
// compared last, and the first that differs is the one named.
std::optional<std::string> DescribeModifications(const Design& before, const Design& after) {
  const std::vector<std::string> added = Missing(after.mods, before.mods);
  if (!added.empty()) return Counted("add", added);
  const std::vector<std::string> removed = Missing(before.mods, after.mods);
  if (!removed.empty()) return Counted("remove", removed);
  for (const DesignModification& mod : after.mods) {
    // The lookup cannot return null here: with nothing added, every name in after is also in
    // before. Moving this loop above the check on added would break that.
    if (FindMod(before.mods, mod.name)->level != mod.level) return "level of " + mod.name;
  }
  return std::nullopt;
}

// A factor counts as the file writes it: only while its box is checked.
float CountedFactor(const DesignMultiplier& multiplier) {
  if (multiplier.check != 1 || !multiplier.factor) return 0;
  return static_cast<float>(*multiplier.factor);
}

std::optional<std::string> DescribeMultipliers(const Design& before, const Design& after) {
  // The boxes are compared before any factor, because a toggled box also changes what
  // CountedFactor returns and would otherwise read as a factor change.
  for (std::size_t i = 0; i < kMultiplierCount; ++i) {
    if (before.multipliers[i].check != after.multipliers[i].check) {
      return std::string(after.multipliers[i].check == 1 ? "check " : "uncheck ") +
             std::string(kMultiplierControls[i].label);
    }
  }
  // Starts at 1, so a factor at index 0 is never reported. A factor edited beside an unchecked box
  // counts as 0 on both sides and gives no description.
  for (std::size_t i = 1; i < kMultiplierCount; ++i) {
    if (CountedFactor(before.multipliers[i]) != CountedFactor(after.multipliers[i])) {
      return std::string(kMultiplierControls[i].label) + " factor";
    }
  }
  return std::nullopt;
}

}  // namespace

// The first difference found gives the whole text, so the order of the tests is the priority: a
// new chassis that comes with an added modification reads as "add". What no test catches, such as
// the same modifications in another order, ends as "change".
std::string DescribeChange(const Design& before, const Design& after) {
  if (auto mods = DescribeModifications(before, after)) return *mods;
  if (before.chassis.name != after.chassis.name) return "chassis " + after.chassis.name;
  if (before.engine.name != after.engine.name) return "engine " + after.engine.name;
  if (auto multiplier = DescribeMultipliers(before, after)) return *multiplier;
  if (before.strict != after.strict) return after.strict == 1 ? "check Strict Values" : "uncheck Strict Values";
  if (before.name != after.name) return "name";
  if (before.seating != after.seating) return "Seating";
  if (before.entry != after.entry) return "Entry";
  return "change";
}

}  // namespace velk

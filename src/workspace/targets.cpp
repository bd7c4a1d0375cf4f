/*
 * Reads the user's typed limits, writes them back as text, and checks values against them.
 * ReadTargets cuts the text at semicolons and hands each part to ReadTarget, which needs a known
 * field, a comparison and a number. Breaks holds the one rule for crossing a bound, shared by
 * TargetsBroken, which judges a previewed change, and TargetProblems, which judges the design as
 * it stands.
 */
#include "workspace/targets.h"

#include <optional>
#include <span>
#include <string>

#include "text/number_text.h"
#include "workspace/preview_order.h"
#include "workspace/value_fields.h"

namespace velk {
namespace {

// The two spellings differ in length, so a Comparison carries the length of the sign it found.
constexpr std::string_view kAtMost[] = {"<=", "\u2264"};
constexpr std::string_view kAtLeast[] = {">=", "\u2265"};

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  // Blank text must leave here, as there is no first character to cut from.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The place and length of the first comparison in a part, and which it is.
struct Comparison {
  // npos is the largest value of its type, so the first sign found lies before it and replaces it.
  std::size_t place = std::string_view::npos;
  std::size_t length = 0;
  bool ceiling = true;
};

Comparison FindComparison(std::string_view part) {
  Comparison found;
  auto look = [&](std::span<const std::string_view> signs, bool ceiling) {
    for (const std::string_view sign : signs) {
      const std::size_t place = part.find(sign);
      // The leftmost sign wins, whichever list it comes from; a search that finds nothing returns
      // npos, which is never less.
      if (place < found.place) found = {place, sign.size(), ceiling};
    }
  };
  look(kAtMost, true);
  look(kAtLeast, false);
  return found;
}

// For "Speed >= 120" the sign stands at 6 with length 2, leaving "Speed" and "120" once trimmed.
// If either side cannot be read, the whole part is refused.
std::optional<Target> ReadTarget(std::string_view part) {
  const Comparison comparison = FindComparison(part);
  if (comparison.place == std::string_view::npos) return std::nullopt;
  const std::optional<std::string_view> field = SortFieldNamed(Trimmed(part.substr(0, comparison.place)));
  const std::optional<double> bound = ParseNumber(Trimmed(part.substr(comparison.place + comparison.length)));
  if (!field || !bound) return std::nullopt;
  return Target{std::string(*field), comparison.ceiling, *bound};
}

// The value is read from the field's text, so a field that shows no number gives nothing and its
// target is passed over.
std::optional<double> ValueOf(const DesignEditor& design, const std::string& field) {
  return ParseNumber(design.Field(field).text);
}

}  // namespace

TargetsRead ReadTargets(std::string_view text) {
  TargetsRead read;
  while (!text.empty()) {
    const std::size_t end = text.find(';');
    const std::string_view part = Trimmed(text.substr(0, end));
    // The last part has no semicolon after it; emptying the text then ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Blank parts, as after a closing semicolon, are neither targets nor reported as wrong.
    if (part.empty()) continue;
    if (std::optional<Target> target = ReadTarget(part)) {
      read.targets.push_back(std::move(*target));
    } else {
      read.wrong.emplace_back(part);
    }
  }
  return read;
}

std::string TargetText(const Target& target) {
  return std::string(FieldCaption(target.field)) + (target.ceiling ? " \u2264 " : " \u2265 ") +
         FormatNumber(target.bound);
}

std::string TargetsText(const std::vector<Target>& targets) {
  std::string text;
  for (const Target& target : targets) text += (text.empty() ? "" : "; ") + TargetText(target);
  return text;
}

// The bound itself is allowed: with a ceiling of 900, 900 holds and 901 breaks; with a floor of
// 120, 119 breaks.
bool Breaks(const Target& target, double value) { return target.ceiling ? value > target.bound : value < target.bound; }

// The pointers lead into the caller's vector, which must outlive the result and stay unchanged
// while it is used.
std::vector<const Target*> TargetsBroken(const Preview& preview, const std::vector<Target>& targets) {
  std::vector<const Target*> broken;
  for (const Target& target : targets) {
    for (const FieldChange& change : preview.changes) {
      if (change.field != target.field) continue;
      const std::optional<double> before = ParseNumber(change.before);
      const std::optional<double> after = ParseNumber(change.after);
      if (!before || !after || !Breaks(target, *after)) continue;
      // Being beyond the bound is not enough; the change must also lead away from it. With a
      // ceiling of 900, 850 to 950 and 950 to 1000 are reported, but 1000 to 950 is not, since it
      // brings the value closer.
      if (target.ceiling ? *after > *before : *after < *before) broken.push_back(&target);
    }
  }
  return broken;
}

std::vector<std::string> TargetProblems(const DesignEditor& design, const std::vector<Target>& targets) {
  std::vector<std::string> problems;
  for (const Target& target : targets) {
    const std::optional<double> value = ValueOf(design, target.field);
    if (!value || !Breaks(target, *value)) continue;
    problems.push_back(std::string(FieldCaption(target.field)) + " " + design.Field(target.field).text +
                       " breaks the target" + (target.ceiling ? " \u2264 " : " \u2265 ") + FormatNumber(target.bound));
  }
  return problems;
}

}  // namespace velk

#include "workspace/preview_order.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "text/number_text.h"
#include "workspace/name_search.h"
#include "workspace/value_fields.h"

namespace velk {
namespace {

// The shown fields whose texts are words, not numbers.
constexpr std::string_view kTextFields[] = {"Seating", "Entry", "TOL"};

bool HoldsText(std::string_view field) {
  return std::find(std::begin(kTextFields), std::end(kTextFields), field) != std::end(kTextFields);
}

}  // namespace

std::vector<std::string_view> SortFields() {
  std::vector<std::string_view> fields;
  for (const ShownField& field : kShownFields) {
    if (!HoldsText(field.name)) fields.push_back(field.name);
  }
  return fields;
}

std::optional<std::string_view> SortFieldNamed(std::string_view word) {
  const std::string folded = FoldForSearch(word);
  for (const std::string_view field : SortFields()) {
    if (FoldForSearch(field) == folded || FoldForSearch(FieldCaption(field)) == folded) return field;
  }
  return std::nullopt;
}

std::optional<double> ChangeOf(const Preview& preview, std::string_view field) {
  if (preview.verdict == Verdict::Error) return std::nullopt;
  for (const FieldChange& change : preview.changes) {
    if (change.field != field) continue;
    const std::optional<double> before = ParseNumber(change.before);
    const std::optional<double> after = ParseNumber(change.after);
    if (!before || !after || !std::isfinite(*after - *before)) return std::nullopt;
    return *after - *before;
  }
  return 0.0;
}

std::string ChangeCaption(const Preview& preview, std::string_view field) {
  const std::optional<double> change = ChangeOf(preview, field);
  if (!change || *change == 0) return {};
  // The typographic minus, as the other signs the window shows.
  return std::string(FieldCaption(field)) + (*change < 0 ? " \u2212" : " +") + FormatNumber(std::fabs(*change));
}

std::vector<std::size_t> OrderByChange(std::span<const std::optional<double>> changes, bool falling) {
  // Sorting pairs of change and place keeps equal changes in their order without the
  // cost of a stable sort.
  std::vector<std::pair<double, std::size_t>> known;
  known.reserve(changes.size());
  for (std::size_t i = 0; i < changes.size(); ++i) {
    if (changes[i]) known.emplace_back(falling ? -*changes[i] : *changes[i], i);
  }
  std::sort(known.begin(), known.end());
  std::vector<std::size_t> order;
  order.reserve(changes.size());
  for (const auto& [change, place] : known) order.push_back(place);
  for (std::size_t i = 0; i < changes.size(); ++i) {
    if (!changes[i]) order.push_back(i);
  }
  return order;
}

}  // namespace velk

#include "workspace/preview_order.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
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

// A change's bits turned so that their order as unsigned numbers is the order of the
// changes: a negative number's bits all flipped, a positive number's sign bit set.
std::uint64_t OrderedBits(double change) {
  if (change == 0) change = 0;  // -0 sorts with 0
  const auto bits = std::bit_cast<std::uint64_t>(change);
  constexpr std::uint64_t kSign = std::uint64_t{1} << 63;
  return bits & kSign ? ~bits : bits | kSign;
}

struct OrderedRow {
  std::uint64_t key;
  std::size_t place;
};

// A radix sort a byte at a time, least significant first: each pass keeps the order of
// equal bytes, so rows of equal change keep theirs, and the list of 100,000 previews is
// ordered in a few passes over it rather than by 1.7 million comparisons.
void SortStable(std::vector<OrderedRow>& rows) {
  constexpr int kPasses = 8;
  std::array<std::array<std::size_t, 256>, kPasses> counts{};
  for (const OrderedRow& row : rows) {
    for (int pass = 0; pass < kPasses; ++pass) ++counts[pass][(row.key >> (8 * pass)) & 0xff];
  }
  std::vector<OrderedRow> sorted(rows.size());
  for (int pass = 0; pass < kPasses; ++pass) {
    std::array<std::size_t, 256>& count = counts[pass];
    // A byte that every row shares leaves the order as it is.
    if (std::find(count.begin(), count.end(), rows.size()) != count.end()) continue;
    std::size_t start = 0;
    for (std::size_t& bucket : count) start += std::exchange(bucket, start);
    for (const OrderedRow& row : rows) sorted[count[(row.key >> (8 * pass)) & 0xff]++] = row;
    rows.swap(sorted);
  }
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

std::string ChangeText(const Preview& preview, std::string_view field) {
  const std::optional<double> change = ChangeOf(preview, field);
  if (!change || *change == 0) return {};
  // The typographic minus, as the other signs the window shows. Seven digits: the
  // difference of two values of fifteen shows the noise of single-precision multipliers
  // (1590.00014066696), which says nothing to the user.
  return (*change < 0 ? "\u2212" : "+") + FormatSingle(static_cast<float>(std::fabs(*change)));
}

std::string ChangeCaption(const Preview& preview, std::string_view field) {
  std::string change = ChangeText(preview, field);
  return change.empty() ? change : std::string(FieldCaption(field)) + ' ' + change;
}

std::vector<std::size_t> OrderByChange(std::span<const std::optional<double>> changes, bool falling) {
  std::vector<OrderedRow> known;
  known.reserve(changes.size());
  for (std::size_t i = 0; i < changes.size(); ++i) {
    if (changes[i]) known.push_back({OrderedBits(falling ? -*changes[i] : *changes[i]), i});
  }
  SortStable(known);
  std::vector<std::size_t> order;
  order.reserve(changes.size());
  for (const OrderedRow& row : known) order.push_back(row.place);
  for (std::size_t i = 0; i < changes.size(); ++i) {
    if (!changes[i]) order.push_back(i);
  }
  return order;
}

}  // namespace velk

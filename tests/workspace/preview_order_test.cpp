// Ordering the modification list by what each modification would do to one value.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "text/number_text.h"
#include "workspace/preview_order.h"

namespace velk::test {
namespace {

using Changes = std::vector<std::optional<double>>;
using Order = std::vector<std::size_t>;

// The result holds positions in the given list, not values: {5, -8, 0, -3} rising gives {1, 3, 2,
// 0}. Falling cannot be made by reversing the rising order, because ties keep the list's order
// both ways: {2, 1, 2, 1, 2} falls as {0, 2, 4, 1, 3}, and rows without a change stay last.
TEST(OrderByChange, OrdersByTheChangeAndKeepsTheOrderOfEqualOnes) {
  const double huge = 1e300;
  const struct {
    const char* what;
    Changes changes;
    bool falling;
    Order order;
  } cases[] = {
      {"rising", {5, -8, 0, -3}, false, {1, 3, 2, 0}},
      {"falling", {5, -8, 0, -3}, true, {0, 2, 3, 1}},
      {"equal changes keep the list's order", {2, 1, 2, 1, 2}, false, {1, 3, 0, 2, 4}},
      {"equal changes keep it falling too", {2, 1, 2, 1, 2}, true, {0, 2, 4, 1, 3}},
      {"-0 is 0", {0.0, -0.0, 0.0}, false, {0, 1, 2}},
      {"fractions and signs", {-0.5, -0.25, 0.25, -1e-9, 1e-9, -2.75}, false, {5, 0, 1, 3, 4, 2}},
      {"far apart", {huge, -huge, 1, -1}, false, {1, 3, 2, 0}},
      {"rows without a change last, in their order", {std::nullopt, 3, std::nullopt, -1}, false, {3, 1, 0, 2}},
      {"and last when falling", {std::nullopt, 3, std::nullopt, -1}, true, {1, 3, 0, 2}},
      {"an empty list", {}, false, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(OrderByChange(c.changes, c.falling), c.order) << c.what;
}

// The values run from -125 to 125 in quarters and repeat after 1001 rows, so 5000 rows hold each
// value four or five times. With so many ties a sort that is not stable would differ from the
// expected order.
TEST(OrderByChange, OrdersALongListAsAComparisonSortWould) {
  Changes changes;
  for (int i = 0; i < 5000; ++i) changes.push_back((i * 7919 % 1001 - 500) / 4.0);
  Order expected(changes.size());
  for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = i;
  std::stable_sort(expected.begin(), expected.end(), [&](std::size_t a, std::size_t b) { return *changes[a] < *changes[b]; });
  EXPECT_EQ(OrderByChange(changes, false), expected);
}

// Fills a preview by hand, so that the change and its caption can be checked without a window or a
// catalogue.
Preview Trial(Verdict verdict, std::vector<FieldChange> changes) {
  Preview preview;
  preview.mod = "Trial";
  preview.verdict = verdict;
  preview.changes = std::move(changes);
  return preview;
}

TEST(ChangeOf, ReadsTheChangeOfOneFieldAndNamesIt) {
  const std::string half = LocalNumberText("0.5");
  const struct {
    const char* what;
    Preview preview;
    const char* field;
    std::optional<double> change;
    std::string caption;
  } cases[] = {
      {"a fall", Trial(Verdict::Fits, {{"Speed", "100", "110"}, {"Cost", "50", "42"}}), "Cost", -8, "Cost \u22128"},
      {"a rise", Trial(Verdict::Over, {{"Speed", "100", "110"}}), "Speed", 10, "Speed +10"},
      {"a fraction", Trial(Verdict::Fits, {{"Economy", "8", LocalNumberText("8.5")}}), "Economy", 0.5, "Economy +" + half},
      {"a field the preview leaves", Trial(Verdict::Fits, {{"Speed", "100", "110"}}), "Cost", 0, ""},
      {"the caption of the suggested cost", Trial(Verdict::Chosen, {{"CostY", "900", "850"}}), "CostY", -50,
       "Suggested cost \u221250"},
      {"a failing script", Trial(Verdict::Error, {}), "Cost", std::nullopt, ""},
      {"a text that is no number", Trial(Verdict::Fits, {{"Cost", "50", "x"}}), "Cost", std::nullopt, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChangeOf(c.preview, c.field), c.change) << c.what;
    EXPECT_EQ(ChangeCaption(c.preview, c.field), c.caption) << c.what;
  }
}

// Case does not matter, and a caption leads back to the field's own name. Seating holds text, so
// it is refused just as Colour is.
TEST(SortFieldNamed, TakesANameOrACaptionOfANumberField) {
  EXPECT_EQ(SortFieldNamed("costy"), "CostY");
  EXPECT_EQ(SortFieldNamed("Suggested COST"), "CostY");
  EXPECT_EQ(SortFieldNamed("load left"), "LoadLeft");
  EXPECT_EQ(SortFieldNamed("Seating"), std::nullopt);
  EXPECT_EQ(SortFieldNamed("Colour"), std::nullopt);
}

}  // namespace
}  // namespace velk::test

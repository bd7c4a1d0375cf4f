// The user's targets on values: how they are written and read, and which modifications
// would break one.
#include <gtest/gtest.h>

#include "text/number_text.h"
#include "workspace/targets.h"

namespace velk::test {
namespace {

TEST(ReadTargets, ReadsCeilingsAndFloorsAndKeepsWhatIsNoTarget) {
  const std::string half = LocalNumberText("2.5");
  const struct {
    std::string text;
    std::vector<Target> targets;
    // Pieces that are no target come back as written and in order, without stopping the rest: Cost
    // <= 9 is still read after four of them.
    std::vector<std::string> wrong;
  } cases[] = {
      {"Suggested cost <= 900", {{"CostY", true, 900}}, {}},
      {"  speed>=120 ;costy \u2264 1e3; ", {{"Speed", false, 120}, {"CostY", true, 1000}}, {}},
      {"Load left \u2265 -5", {{"LoadLeft", false, -5}}, {}},
      {"Markup <= " + half, {{"Markup", true, 2.5}}, {}},
      {"Seating <= 3; Colour >= 1; Cost < 9; Speed >= fast; Cost <= 9",
       {{"Cost", true, 9}},
       {"Seating <= 3", "Colour >= 1", "Cost < 9", "Speed >= fast"}},
      {"", {}, {}},
  };
  for (const auto& c : cases) {
    const TargetsRead read = ReadTargets(c.text);
    EXPECT_EQ(read.targets, c.targets) << c.text;
    EXPECT_EQ(read.wrong, c.wrong) << c.text;
    // What is written reads back as the same targets.
    EXPECT_EQ(ReadTargets(TargetsText(read.targets)).targets, read.targets) << c.text;
  }
  EXPECT_EQ(TargetsText({{"CostY", true, 900}, {"Speed", false, 120}}), "Suggested cost \u2264 900; Speed \u2265 120");
}

// A target breaks when the new value is past the limit and further out than the old one. With a
// ceiling of 900, 800 to 950 breaks it and so does 1000 to 1100, but 1000 to 950 does not, and
// neither does reaching 900 exactly.
TEST(TargetsBroken, AreThoseAChangeTakesAcrossOrFurtherAcross) {
  const std::vector<Target> targets = {{"CostY", true, 900}, {"Speed", false, 120}};
  const struct {
    const char* what;
    std::vector<FieldChange> changes;
    std::vector<std::string> broken;
  } cases[] = {
      {"a rise across the budget", {{"CostY", "800", "950"}}, {"CostY"}},
      {"a rise within it", {{"CostY", "800", "900"}}, {}},
      {"a rise above it, further", {{"CostY", "1000", "1100"}, {"Speed", "130", "125"}}, {"CostY"}},
      {"a fall that is still above it", {{"CostY", "1000", "950"}}, {}},
      {"a fall below the floor", {{"Speed", "130", "110"}}, {"Speed"}},
      {"both", {{"Speed", "130", "110"}, {"CostY", "800", "901"}}, {"CostY", "Speed"}},
      {"other values", {{"Cost", "8", "100"}}, {}},
  };
  for (const auto& c : cases) {
    Preview preview;
    preview.changes = c.changes;
    std::vector<std::string> broken;
    // The result follows the order of the targets, not of the changes: in the case "both" Speed
    // changes first, yet CostY is named first.
    for (const Target* target : TargetsBroken(preview, targets)) broken.push_back(target->field);
    EXPECT_EQ(broken, c.broken) << c.what;
  }
}

}  // namespace
}  // namespace velk::test

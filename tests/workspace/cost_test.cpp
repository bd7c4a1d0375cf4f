/*
 * Builds a small catalogue with known design points, ticks boxes and moves scroll bars, and reads
 * the markup and the suggested cost back as the window shows them. The suggested cost is the
 * design points times the markup times 100. StartCosting or StartWith has to come first, since the
 * other helpers act on the window it fills; calling it again starts afresh, which the table of
 * restricted factors relies on.
 */
#include <gtest/gtest.h>

#include "support/run_separator.h"
#include "workspace_fixture.h"

namespace velk::test {
namespace {

class CostTest : public WorkspaceTest {
 protected:
  // A crewed chassis (no drone division) of the given kind whose design points add up
  // to 40 + engine_cost; the modifications "Military" and "Security" set those boxes.
  void StartCosting(int chassis_type, int engine_cost, int pilot = -1) {
    // The modifications assign and do not add: "Cost = 10" replaces the points of chassis and
    // engine. A pilot of 0 in place of -1 makes the chassis a drone.
    StartWith(ChassisLine("Cart", chassis_type, pilot) + EngineLine("Cart", "Petrol", engine_cost) +
              ModLine("Military", 1, "Military = 1") + ModLine("Security", 1, "Security = 1") +
              ModLine("Ten Points", 1, "Cost = 10"));
  }
  // Sets the tick whatever it was before, while Click toggles it.
  void Check(std::string_view box) { Model().SetCheck(Field(box), 1); }
  // A failed ASSERT_TRUE leaves only this helper; the test that called it runs on.
  void Scroll(std::string_view bar, int value) { ASSERT_TRUE(Model().SetScroll(Field(bar), value)); }
};

TEST_F(CostTest, AmbulanceLuxuryAndAMilitaryVehicle) {
  StartCosting(1, 35);
  AddMod("Military");
  Check("M_AmbulanceC");
  Check("M_LuxuryC");
  EXPECT_EQ(Text("Markup"), "12");
  // 40 + 35 = 75 points, times 12, times 100. The factors leave the points themselves at 75.
  EXPECT_EQ(Text("CostY"), "90000");
  EXPECT_EQ(Text("Cost"), "75");
}

TEST_F(CostTest, ASecurityVehicleWithoutARestrictedFactor) {
  StartCosting(1, 0);
  AddMod("Security");
  EXPECT_EQ(Text("Markup"), Local("2.5"));
  EXPECT_EQ(Text("CostY"), "10000");
}

TEST_F(CostTest, TheRestrictedFactorByVehicleKind) {
  // The bar holds a hundred times the factor. A military vehicle takes 3 as set (300) but gets 4
  // in place of 2.5 (250); the security and civilian rows take the factor as it stands.
  const struct {
    const char* kind;
    int special;
    std::string markup;
  } cases[] = {
      {"Military", 300, "3"}, {"Military", 250, "4"}, {"Security", 250, Local("2.5")},
      {"Security", 400, "4"}, {nullptr, 200, "2"},    {nullptr, 450, Local("4.5")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind ? c.kind : "civilian") + " " + std::to_string(c.special));
    StartCosting(1, 0);
    if (c.kind) AddMod(c.kind);
    Check("M_SpecialC");
    // Setting a bar to the value it already holds runs no handler, so it is first moved away to
    // make sure the second move counts.
    Scroll("M_SpecialScroll", c.special + 10);
    Scroll("M_SpecialScroll", c.special);
    EXPECT_EQ(Text("Markup"), c.markup);
  }
}

TEST_F(CostTest, AdditionsComeBeforeTheFactors) {
  StartCosting(4, 0);
  Check("M_NCVC");
  Check("M_UnusualC");
  EXPECT_EQ(Text("Markup"), Local("2.95"));
  Check("M_LuxuryC");
  // 2.95 * 1.5 = 4.425: the luxury factor multiplies the sum that the two additions have already
  // raised.
  EXPECT_EQ(Text("Markup"), Local("4.425"));
}

TEST_F(CostTest, ADronesSingleMarkupWidensIntoTheSuggestedCost) {
  StartCosting(1, 0, 0);
  AddMod("Ten Points");
  EXPECT_EQ(Text("Markup"), Local("0.1"));
  // In single precision 0.1 is about 0.100000001490116; 10 points times that times 100 shows the
  // extra digits, which the markup's own text hides.
  EXPECT_EQ(Text("CostY"), Local("100.000001490116"));
}

TEST_F(CostTest, TheCostIsRoundedHalfUpTowardZero) {
  StartCosting(1, 0);
  // A half is added and the fraction cut off: 74.4 becomes 74.9 and then 74, -2.7 becomes -2.2 and
  // then -2, where rounding down would give -3. A text that is no number stays.
  const struct {
    std::string typed;
    std::string rounded;
  } cases[] = {{Local("74.5"), "75"}, {Local("74.4"), "74"}, {Local("-2.7"), "-2"}, {"abc", "abc"}};
  for (const auto& c : cases) {
    Model().SetText(Field("Cost"), c.typed);
    // The click serves only to start a recalculation, so it does not matter that it ticks the box
    // in one row and unticks it in the next.
    Click("M_AmbulanceC");
    EXPECT_EQ(Text("Cost"), c.rounded) << c.typed;
  }
}

TEST_F(CostTest, TheScrollBarsSetTheirFactorsAndTheRestrictedCaption) {
  StartCosting(1, 0);
  Scroll("M_NCVscroll", 50);
  EXPECT_EQ(Text("M_NCV"), Local("0.5"));
  Scroll("M_UnusualScroll", 20);
  EXPECT_EQ(Text("M_Unusual"), Local("0.20"));  // no real change: the handler does not run
  Scroll("M_UnusualScroll", 40);
  EXPECT_EQ(Text("M_Unusual"), Local("0.4"));
  Scroll("M_LuxuryScroll", 210);
  EXPECT_EQ(Text("M_Luxury"), Local("2.1"));
  Scroll("M_SpecialScroll", 290);
  EXPECT_EQ(Text("M_SpecialC"), "Restricted (Security)");
  Scroll("M_SpecialScroll", 300);
  EXPECT_EQ(Text("M_Special"), "3");
  EXPECT_EQ(Text("M_SpecialC"), "Restricted (Military)");
}

TEST_F(CostTest, CheckBoxesEnableTheirFactorControlsAndTogglingTwiceRestoresTheCost) {
  StartCosting(4, 35);
  const std::string markup = Text("Markup");
  const std::string suggested = Text("CostY");
  for (const char* box : {"M_AmbulanceC", "M_NCVC", "M_UnusualC", "M_LuxuryC", "M_SpecialC"}) {
    Click(box);
    EXPECT_NE(Text("Markup"), markup) << box;
    Click(box);
    EXPECT_EQ(Text("Markup"), markup) << box;
    EXPECT_EQ(Text("CostY"), suggested) << box;
  }
  Click("M_NCVC");
  EXPECT_TRUE(Field("M_NCV").enabled);
  EXPECT_TRUE(Field("M_NCVscroll").enabled);
  Scroll("M_NCVscroll", 100);
  Click("M_NCVC");
  EXPECT_FALSE(Field("M_NCV").enabled);
  EXPECT_FALSE(Field("M_NCVscroll").enabled);
  // Unticking only disables the controls; the factor of 1 set by the bar at 100 is kept.
  EXPECT_EQ(Text("M_NCV"), "1");
}

TEST_F(CostTest, AMilitaryVehicleWhoseRestrictedFactorHoldsNoNumberIsMultipliedByFour) {
  StartWith(ChassisLine("Cart", 1, -1) + EngineLine("Cart", "Petrol") +
            ModLine("Odd Military", 1, "Military = 1;M_Special = 'abc'") +
            ModLine("Odd Civilian", 1, "M_Special = 'abc'"));
  Check("M_SpecialC");
  AddMod("Odd Military");
  EXPECT_EQ(Text("M_Special"), "abc");
  EXPECT_EQ(Text("Markup"), "4");
  // Without a military vehicle a factor that is no number still changes nothing.
  Click("DelModButton");
  AddMod("Odd Civilian");
  EXPECT_EQ(Text("Markup"), "1");
}

TEST_F(CostTest, StrictValuesRecalculatesAtOnce) {
  StartWith(ChassisLine("Cart", 1, -1) + EngineLine("Cart", "Petrol") + ModLine("Fast", 1, "Speed = 150"));
  AddMod("Fast");
  // Ticking the box alone brings the speed of 150 down to the maximum of 120, with no call to
  // Recalc.
  Check("Snap");
  EXPECT_EQ(Text("Speed"), "120");
}

}  // namespace
}  // namespace velk::test

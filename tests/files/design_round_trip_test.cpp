/*
 * Drives a design through the window's controls, saves it, starts again with a fresh window, loads
 * the file and compares what the window shows with what it showed before. A table supplies the
 * designs as build functions, each with the decimal separator it runs under, and one loop takes
 * them through the same steps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "design_fixture.h"

namespace velk::test {
namespace {

using DesignRoundTripTest = DesignTest;

TEST_F(DesignRoundTripTest, ASavedDesignLoadsBackIntoAFreshWindowAsItWas) {
  std::vector<std::string> compared = kDesignControls;
  compared.insert(compared.end(), kValueFields.begin(), kValueFields.end());
  const struct {
    const char* what;
    char separator;
    std::function<void()> build;
  } cases[] = {
      {"modifications out of their sorted order, an own seating, added and multiplying factors", '.',
       [this] {
         Model().SetText(Field("VName"), "Family, extended");
         Select("ChassisList", "Sedan");
         Select("EngineList", "Diesel");
         AddMod("Turbo");
         Type("Level", "2");
         AddMod("Armour Plating");
         Type("Level", "4");
         AddMod("Roof Rack");
         Click("M_NCVC");
         Model().SetScroll(Field("M_NCVscroll"), 75);
         Click("M_LuxuryC");
         Model().SetScroll(Field("M_LuxuryScroll"), 220);
         Type("Seating", "3 + 1");
       }},
      {"a boat without modifications, ambulance and restricted", '.',
       [this] {
         Select("ChassisList", "Skiff");
         Click("M_AmbulanceC");
         Click("M_SpecialC");
         Model().SetScroll(Field("M_SpecialScroll"), 310);
       }},
      {"records of the master file, under a comma as the decimal separator", ',',
       [this] {
         Select("ChassisList", "Runabout");
         AddMod("Winch");
         AddMod("Roll Cage");
         Click("M_UnusualC");
         Model().SetScroll(Field("M_UnusualScroll"), 60);
         Type("Entry", "rear hatch");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Set before Start and held to the end of the pass, so one separator rules the building, the
    // saving and the loading.
    DecimalSeparatorScope separator(c.separator);
    Start();
    c.build();
    // These three are copies, taken here because the second Start replaces the window they are
    // read from.
    const ControlValues design = Values(compared);
    const std::vector<std::string> chosen = Chosen();
    const std::vector<std::string> rows = Field("Mods").rows;
    // Each case writes the same file name; going on after a failed save could load the design of
    // the case before.
    ASSERT_TRUE(Save("round.vlk").done);

    Start();  // the catalogue, and the levels in it, read again
    const DesignFileResult result = Load(InFolder("round.vlk"));
    ASSERT_TRUE(result.done) << result.reason;
    EXPECT_EQ(Values(compared), design);
    EXPECT_EQ(Chosen(), chosen);
    EXPECT_EQ(Field("Mods").rows, rows);
  }
}

}  // namespace
}  // namespace velk::test

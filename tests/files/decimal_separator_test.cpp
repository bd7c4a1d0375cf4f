// The same designs built under "." and under ",": the window shows the same numbers in
// the user's separator, the design file is the same bytes, and the page the same numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "design_fixture.h"
#include "files/html_export.h"

namespace velk::test {
namespace {

// Every number of the window that a cost, a multiplier or a recalculation writes.
const std::vector<std::string> kNumberFields = {
    "Markup", "CostY",  "Cost",   "M_NCV", "M_Unusual", "M_Luxury", "M_Special", "Body",    "Handling",
    "CF",     "CFUsed", "CFLeft", "Load",  "LoadLeft",  "Speed",    "Accel",     "Economy", "EconomyMax"};

// A page of the same numbers, one a line.
std::string NumberTemplate() {
  std::string lines;
  for (const std::string& field : kNumberFields) lines += "#" + field + "#\n";
  return lines;
}

// The texts with the run's separator written as "."; a "," under "." stays and shows.
std::vector<std::string> AsPoint(std::vector<std::string> texts, char separator) {
  for (std::string& text : texts) std::replace(text.begin(), text.end(), separator, '.');
  return texts;
}

struct Outcome {
  std::vector<std::string> shown;     // written with "."
  std::string file;                   // the saved design's bytes
  std::vector<std::string> reloaded;  // shown after the saved design was opened again, with "."
  std::vector<std::string> page;      // the exported page's lines, with "."
};

class DecimalSeparatorTest : public WorkspaceTest {
 protected:
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const std::string& field : kNumberFields) texts.push_back(field + "=" + Value(field));
    return texts;
  }

  Outcome Build(char separator, bool shipped, const std::function<void()>& build) {
    DecimalSeparatorScope scope(separator);
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      std::filesystem::remove_all(entry.path());
    }
    if (shipped) folder.CopyShippedCatalogue();
    folder.Write("Template.htm", NumberTemplate());
    Start();
    build();
    Outcome outcome;
    outcome.shown = AsPoint(Shown(), separator);
    EXPECT_TRUE(SaveDesign(*window, folder.Path() / "design.vlk").done);
    outcome.file = folder.Read("design.vlk");
    EXPECT_TRUE(ExportHtmlTo(*window, folder.Path() / "page.htm"));
    const std::string page = folder.Read("page.htm");
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = page.find("\r\n", start)) != std::string::npos; start = end + 2) {
      lines.push_back(page.substr(start, end - start));
    }
    outcome.page = AsPoint(lines, separator);
    Start();
    EXPECT_TRUE(LoadDesign(*window, folder.Path() / "design.vlk").done);
    outcome.reloaded = AsPoint(Shown(), separator);
    return outcome;
  }
};

TEST_F(DecimalSeparatorTest, TheSameDesignsGiveTheSameNumbersUnderAPointAndAComma) {
  auto scroll = [this](const char* bar, int value) { ASSERT_TRUE(Model().SetScroll(Field(bar), value)); };
  const struct {
    const char* what;
    bool shipped;  // the shipped catalogue, else the built-in default records
    std::function<void()> build;
    std::vector<std::string> expected;  // some of the shown numbers, with "."
  } cases[] = {
      {"the built-in drone, Specialized",
       false,
       [this] { Click("M_NCVC"); },
       {"Markup=0.125", "CostY=937.5", "M_NCV=0.25"}},
      {"a bike",
       true,
       [this] {
         Select("ChassisList", "Tesk Flitter");
         Select("EngineList", "Gasoline");
       },
       {"Markup=0.5", "CostY=500", "Cost=10"}},
      {"a hovercraft, Specialized at its starting factor",
       true,
       [this] {
         Select("ChassisList", "Tidewhisper Hoverskiff");
         Select("EngineList", "Gasoline");
         Click("M_NCVC");
       },
       {"Markup=2.75", "CostY=31625", "Cost=115"}},
      {"an aircraft, every multiplier moved",
       true,
       [&] {
         Select("ChassisList", "Aubrin Larkwing");
         Select("EngineList", "Gasoline");
         Click("M_AmbulanceC");
         Click("M_NCVC");
         scroll("M_NCVscroll", 75);
         Click("M_UnusualC");
         scroll("M_UnusualScroll", 60);
         Click("M_LuxuryC");
         scroll("M_LuxuryScroll", 170);
         Click("M_SpecialC");
         scroll("M_SpecialScroll", 310);
       },
       {"M_NCV=0.75", "M_Unusual=0.6", "M_Luxury=1.7", "M_Special=3.1"}},
      {"a car with factor and fraction modifications under Strict Values, after New",
       true,
       [this] {
         Click("M_LuxuryC");
         window->NewDesign();
         Select("ChassisList", "Ambrel Tourer");
         Select("EngineList", "Diesel");
         AddMod("Luxury Cabin Trim");
         AddMod("Turbo Boost Kit");
         Click("LevelUp");
         Click("LevelUp");
         AddMod("Budget Construction");
         Click("Snap");
         Click("M_LuxuryC");
       },
       {"M_Luxury=1.5"}},
      {"a drone of the shipped catalogue, Unusual at its starting factor",
       true,
       [this] {
         Select("ChassisList", "Tallow Skimdrone");
         Click("M_UnusualC");
       },
       {"Markup=0.27", "M_Unusual=0.20"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome point = Build('.', c.shipped, c.build);
    const Outcome comma = Build(',', c.shipped, c.build);
    EXPECT_EQ(comma.shown, point.shown);
    EXPECT_EQ(comma.file, point.file);
    EXPECT_EQ(comma.page, point.page);
    EXPECT_EQ(comma.reloaded, point.reloaded);
    for (const std::string& number : c.expected) {
      EXPECT_NE(std::find(point.shown.begin(), point.shown.end(), number), point.shown.end()) << number;
    }
  }
}

}  // namespace
}  // namespace velk::test

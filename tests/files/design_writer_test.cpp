/*
 * Saves designs from the main window and compares the file in the test folder with the expected
 * text, byte for byte or by the line in question. The first tests cover what a good save writes:
 * the order of the lines, the modifications and the multipliers. The later ones spoil the window's
 * state or the target path and check three things together: the reason given, the earlier file's
 * content and the list of names in the folder. That list is taken before the failing save, so a
 * leftover temporary file would show up as a difference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "design_fixture.h"

namespace velk::test {
namespace {

// The program's own folder content, names only, to see that nothing is left behind.
std::vector<std::string> FileNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // The directory iterator gives names in no set order, so two lists could differ without this
  // even when the folder is unchanged.
  std::sort(names.begin(), names.end());
  return names;
}

using DesignWriterTest = DesignTest;

// The built-in default entries, whose books are empty.
using DefaultCatalogueWriterTest = WorkspaceTest;

TEST_F(DefaultCatalogueWriterTest, WritesTheDefaultDesignLineByLine) {
  Start();
  AddMod("Acceleration Increase");
  Type("Level", "2");
  // Checking a box without touching its scroll bar saves the factor the field then holds: 1 for
  // the ambulance in the first place, 2 for the special in the last.
  Click("M_AmbulanceC");
  Click("M_SpecialC");
  ASSERT_TRUE(SaveDesign(*window, folder.Path() / "default.vlk").done);
  EXPECT_EQ(folder.Read("default.vlk"),
            "\"Velk v1.40\"\r\n"
            "\"Vehicle Name\"\r\n"
            "\"\",\"Sedan\"\r\n"
            "\"\",\"Gasoline\"\r\n"
            "\"2b + 2b\"\r\n"
            "\"2 + 1t\"\r\n"
            "1,0,0,0,2\r\n"
            "\"\",2,\"Acceleration Increase\"\r\n");
}

TEST_F(DesignWriterTest, ModificationLinesFollowTheOrderOfChoosingAndADesignWithoutEndsAtTheMultipliers) {
  Select("ChassisList", "Sedan");
  ASSERT_TRUE(Save("plain.vlk").done);
  // The whole file is compared, which shows that nothing follows the multipliers when no
  // modification is chosen.
  EXPECT_EQ(folder.Read("plain.vlk"),
            "\"Velk v1.40\"\r\n\"Vehicle Name\"\r\n\"Core\",\"Sedan\"\r\n\"Core\",\"Diesel\"\r\n"
            "\"2b + 2b\"\r\n\"2 + 1t\"\r\n0,0,0,0,0\r\n");

  for (const char* mod : {"Winch", "Roof Rack", "Armour Plating"}) AddMod(mod);
  // The level goes to the modification added last, so Armour Plating gets 4 while Winch keeps 1
  // and Roof Rack 0.
  Type("Level", "4");
  ASSERT_TRUE(Save("mods.vlk").done);
  const std::string text = folder.Read("mods.vlk");
  // If the multipliers line were missing, find would give npos and substr would throw, which also
  // fails the test.
  EXPECT_EQ(text.substr(text.find("0,0,0,0,0\r\n")),
            "0,0,0,0,0\r\n\"Core\",1,\"Winch\"\r\n\"Extra\",0,\"Roof Rack\"\r\n"
            "\"Core\",4,\"Armour Plating\"\r\n");
}

TEST_F(DesignWriterTest, MultipliersAreWrittenWithAPointWhateverTheUsersSeparator) {
  // Scroll positions are hundredths of the factor: 75 gives 0.75, 120 gives 1.2, 230 gives 2.3 and
  // 500 gives 5.
  const struct {
    const char* bar;
    int position;
    const char* box;
  } moves[] = {{"M_NCVscroll", 75, "M_NCVC"},
               {"M_UnusualScroll", 120, "M_UnusualC"},
               {"M_LuxuryScroll", 230, "M_LuxuryC"},
               {"M_SpecialScroll", 500, "M_SpecialC"}};
  for (char separator : {'.', ','}) {
    SCOPED_TRACE(separator);
    DecimalSeparatorScope scope(separator);
    // Each pass needs a window with its boxes clear, because a second click on a checked box would
    // uncheck it.
    Start();
    for (const auto& move : moves) {
      Click(move.box);
      ASSERT_TRUE(Model().SetScroll(Field(move.bar), move.position));
    }
    // Makes sure the window really shows the user's separator, or the check on the file would
    // prove nothing for the comma.
    EXPECT_EQ(Text("M_NCV"), separator == ',' ? "0,75" : "0.75");
    ASSERT_TRUE(Save("multipliers.vlk").done);
    // The line ends on both sides tie the match to the whole line. A decimal comma would turn 0.75
    // into two fields, as the comma also parts the multipliers. The leading 0 is the ambulance,
    // which is not clicked.
    EXPECT_NE(folder.Read("multipliers.vlk").find("\r\n0,0.75,1.2,2.3,5\r\n"), std::string::npos)
        << folder.Read("multipliers.vlk");
  }
}

TEST_F(DesignWriterTest, AnUncheckedMultiplierIsZeroWhateverItsFieldHolds) {
  Click("M_LuxuryC");
  // The second click unchecks the box again, so Luxury has been on and is now off, while M_NCV
  // below was never on.
  Click("M_LuxuryC");
  // Text that is no number must not stop the save while its box is unchecked; with the box
  // checked, the save is refused, as the next test shows.
  Model().SetText(Field("M_NCV"), "plenty");
  Model().SetText(Field("M_Luxury"), "2.5");
  ASSERT_TRUE(Save("unchecked.vlk").done);
  EXPECT_NE(folder.Read("unchecked.vlk").find("\r\n0,0,0,0,0\r\n"), std::string::npos);
}

// The format has no escape for a double quote, so a text that holds one is refused.
std::string QuoteRefusal(const std::string& field, const std::string& text) {
  return "The design was not saved: the " + field + " '" + text +
         "' holds a double quote, and double quotes cannot be saved in a design file.";
}

TEST_F(DesignWriterTest, ASaveThatStopsLeavesTheEarlierFileAsItWasAndNothingBesideIt) {
  ASSERT_TRUE(Save("car.vlk").done);
  const std::string earlier = folder.Read("car.vlk");
  const std::vector<std::string> files = FileNames(folder.Path());
  // The list is rebuilt after the catalogue gets the new record, so that AddMod can find it there
  // by name.
  auto add_horn = [this] {
    auto horn = std::make_shared<ModClass>();
    horn->ModName = "Horn \"Loud\"";
    horn->Priority = 1;
    window->catalogue.ModCatalogue.Add(horn, horn->ModName);
    window->RebuildModList();
    AddMod(horn->ModName);
  };
  // The spoiling steps are stored and run later, after Start, so they act on the window of their
  // own case.
  const struct {
    const char* what;
    std::function<void()> spoil;
    std::string reason;
  } cases[] = {
      {"no chassis", [this] { Model().Select(Field("ChassisList"), -1); },
       "The design was not saved: no chassis is selected."},
      {"no engine", [this] { Model().Select(Field("EngineList"), -1); },
       "The design was not saved: no engine is selected."},
      {"a factor that is no number",
       [this] {
         // Without this click the multiplier would count as unchecked and be saved as zero,
         // whatever its text.
         Click("M_UnusualC");
         Model().SetText(Field("M_Unusual"), "lots");
       },
       "The design was not saved: M_Unusual holds 'lots', which is not a multiplier."},
      {"a name", [this] { Model().SetText(Field("VName"), "The \"Beast\""); },
       QuoteRefusal("design name", "The \"Beast\"")},
      {"a seating", [this] { Type("Seating", "2 \"big\" seats"); },
       QuoteRefusal("seating", "2 \"big\" seats")},
      {"an entry", [this] { Type("Entry", "\""); }, QuoteRefusal("entry", "\"")},
      {"a modification name", add_horn, QuoteRefusal("modification name", "Horn \"Loud\"")},
      {"a book",
       [this] {
         // A reference to the catalogue's own slot: assigning to it below swaps in the changed
         // copy and leaves the old record itself untouched.
         ChassisPtr& hauler = *window->catalogue.ChassisCatalogue.Find("Hauler");
         auto renamed = std::make_shared<ChassisClass>(*hauler);
         renamed->Book = "Ex\"tra";
         hauler = renamed;
       },
       QuoteRefusal("chassis's book", "Ex\"tra")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the case before spoiled, which could otherwise be the reason reported here.
    Start();
    c.spoil();
    const DesignFileResult result = Save("car.vlk");
    EXPECT_FALSE(result.done);
    EXPECT_EQ(result.reason, c.reason);
    EXPECT_EQ(folder.Read("car.vlk"), earlier);
    EXPECT_EQ(FileNames(folder.Path()), files);
  }
}

TEST_F(DesignWriterTest, AFileThatCannotBeWrittenStopsTheSaveAndLeavesNothingBeside) {
  // A folder already holds this name, so no file can be put in its place. It is made before the
  // names are listed and so belongs to the expected list.
  std::filesystem::create_directory(InFolder("taken.vlk"));
  const std::vector<std::string> files = FileNames(folder.Path());
  for (const std::filesystem::path& file : {InFolder("taken.vlk"), InFolder("no such folder") / "car.vlk"}) {
    SCOPED_TRACE(file.string());
    const DesignFileResult result = SaveDesign(*window, file);
    EXPECT_FALSE(result.done);
    // Only the start is fixed, as the two paths may fail at different steps; the full path must
    // appear somewhere after it.
    EXPECT_EQ(result.reason.rfind("The design was not saved: cannot ", 0), 0u) << result.reason;
    EXPECT_NE(result.reason.find(file.string()), std::string::npos) << result.reason;
    // This would also show the missing folder if the save had created it.
    EXPECT_EQ(FileNames(folder.Path()), files);
  }
  // The list of names cannot tell a folder from a file, so this checks that the folder was not
  // replaced.
  EXPECT_TRUE(std::filesystem::is_directory(InFolder("taken.vlk")));
}

}  // namespace
}  // namespace velk::test

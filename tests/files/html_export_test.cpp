#include "files/html_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "design_fixture.h"
#include "files/file_dialog.h"
#include "workspace/design_apply.h"

namespace velk::test {
namespace {

// The main window on a book Kit with the chassis Rover, its engine Diesel and the
// modifications Winch (level 2), Horn and Tank (level 3).
class HtmlExportTest : public DesignTest {
 protected:
  void SetUp() override {
    folder.CopyFixture("export-catalogue");
    Start();
    dialogs.messages.clear();
  }
  std::filesystem::path Page() const { return folder.Path() / "page.htm"; }
  // Writes the template with CR LF line ends and exports through it without a dialog.
  std::string ExportWith(const std::string& template_lines) {
    folder.Write("Template.htm", template_lines);
    EXPECT_TRUE(ExportHtmlTo(*window, Page()));
    return folder.Read("page.htm");
  }
  std::vector<std::string> FolderFiles() const {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      files.push_back(entry.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    return files;
  }
};

TEST_F(HtmlExportTest, TemplateLinesAreFieldsAndEachEndsWithCrLf) {
  Model().SetText(Field("VName"), "Scout");
  const struct {
    const char* template_lines;
    const char* page;
  } cases[] = {
      {"plain text\n", "plain text\r\n"},
      {"one, two,three\n", "one\r\ntwo\r\nthree\r\n"},
      {"\"kept, inside quotes\"\n", "kept, inside quotes\r\n"},
      {"   indented\n\nafter an empty line", "indented\r\n\r\nafter an empty line\r\n"},
      {"<b>#VName#</b> and #VName#\n", "<b>Scout</b> and Scout\r\n"},
      {"##\n", "0\r\n"},
      {"a##b#VName##\n", "a0bScout#\r\n"},
      {"lone # stays\n", "lone # stays\r\n"},
      {"#MODS\n#VName#\n#END\n", "#MODS\r\nScout\r\n#END\r\n"},
      {"#end\n", "#end\r\n"},
      {"#Mods\n", "#Mods\r\n"},
      {"\"#'a, b'#\"\n", "a, b\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExportWith(c.template_lines), c.page) << c.template_lines;
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(HtmlExportTest, WhatAFieldWritesIsEscapedAndTheTemplatesOwnTextIsNot) {
  const struct {
    const char* name;
    const char* page;
  } cases[] = {
      {"<img src=x onerror=alert(1)>", "<b>&lt;img src=x onerror=alert(1)&gt;</b>\r\n"},
      {"Tom & \"Jerry's\"", "<b>Tom &amp; &quot;Jerry&#39;s&quot;</b>\r\n"},
      {"&amp;", "<b>&amp;amp;</b>\r\n"},
      {"Plain Rover 2", "<b>Plain Rover 2</b>\r\n"},
  };
  for (const auto& c : cases) {
    Model().SetText(Field("VName"), c.name);
    EXPECT_EQ(ExportWith("<b>#@VName#</b>\n"), c.page) << c.name;
  }
  // A script's own text result is escaped as well; the markup around it is the template's.
  EXPECT_EQ(ExportWith("<i>#'a<b>'#</i>\n"), "<i>a&lt;b&gt;</i>\r\n");
  AddMod("Winch");
  Model().SetText(Field("Seating"), "<script>x</script>");
  EXPECT_EQ(ExportWith("#mods\n<td>#@Seating#</td>\n#end\n"), "<td>&lt;script&gt;x&lt;/script&gt;</td>\r\n");
}

TEST_F(HtmlExportTest, AShownTextFieldWritesTheTextAsTheWindowShowsIt) {
  AddMod("Tank");
  // The language reads each of these as a number or a scope, not as the text typed.
  for (const char* typed : {"4x4 Ranger", "3.5t Truck", "Mk.2 Hauler", "St. Ives Van", "2b + 2b"}) {
    Model().SetText(Field("VName"), typed);
    Model().SetText(Field("Seating"), typed);
    EXPECT_NE(ExportWith("#VName#\n"), std::string(typed) + "\r\n");
    EXPECT_EQ(ExportWith("#@VName#|#@vname#|#@Seating#\n"),
              std::string(typed) + "|" + typed + "|" + typed + "\r\n");
  }
  // Names that are no window field are read as the language reads them: record texts
  // as they stand, numbers in their text form.
  EXPECT_EQ(
      ExportWith("#@Chassis#/#@Engine#/#@c.ChassisName#/#@c.CF#\n#mods\n#@m.ModName#=#@m.Level#\n#end\n"),
      "Rover/Diesel/Rover/10\r\nTank=3\r\n");
}

// A design that breaks the rules: a value over its maximum is marked where the template
// asks for the warning state, and the problems are listed, as the window lists them.
TEST_F(HtmlExportTest, TheSheetMarksValuesOverTheirMaximaAndListsTheProblems) {
  folder.Write(
      "Kit.dat",
      folder.Read("Kit.dat") +
          "M,1,\"Overload\",1,1,0,\"\",\"Level < 5\",\"LoadUsed = LoadUsed + 80\"\n"
          "M,1,\"Nitro\",1,1,0,\"\",\"Level < 5\",\"Speed = Speed + 50\"\n"
          "M,1,\"4x4 <Plate's> ';Cost = 0;'\",1,1,1,\"Plates\",\"Level < 1\",\"Armour = Armour + 1\"\n");
  Start();
  dialogs.messages.clear();
  const std::string sheet =
      "#!Speed#|#!LoadUsed#|#!Load#|#!Wingspan#|#@Global.problemcount#\n"
      "#problems\n<li>#@Global.problem#</li>\n#end\nend\n";
  EXPECT_EQ(ExportWith(sheet), "within|within|within||0\r\nend\r\n");
  for (const char* mod : {"Overload", "Nitro", "4x4 <Plate's> ';Cost = 0;'"}) AddMod(mod);
  ASSERT_TRUE(Field("Speed").warning);
  const std::string cost = Text("Cost");
  EXPECT_EQ(ExportWith(sheet),
            "over|over|within||3\r\n"
            "<li>Load used 80 is over Load 50</li>\r\n"
            "<li>Speed 150 is over Speed max 120</li>\r\n"
            "<li>4x4 &lt;Plate&#39;s&gt; &#39;;Cost = 0;&#39;: its limit is not met: Level &lt; 1 (1 &lt; "
            "1)</li>\r\n"
            "end\r\n");
  // The problems were worked out on copies: the design is as it was.
  EXPECT_EQ(Text("Cost"), cost);
  EXPECT_TRUE(Field("Speed").warning);
  EXPECT_TRUE(dialogs.messages.empty());
  // A template without the block is filled in without them.
  EXPECT_EQ(ExportWith("#Global.problemcount#\n"), "0\r\n");
}

TEST_F(HtmlExportTest, AFieldThenALoneHashWritesTheValueAndTheHash) {
  const std::string cost = Text("Cost");
  ASSERT_FALSE(cost.empty());
  EXPECT_EQ(ExportWith("Cost: #Cost# #\n"), "Cost: " + cost + " #\r\n");
  EXPECT_EQ(ExpandTemplateLine(*window, "Cost: #Cost# #", 0), "Cost: " + cost + " #");
}

TEST_F(HtmlExportTest, ABlockIsWrittenOncePerChosenModificationInTheOrderChosen) {
  const std::string block_template = "before\n#mods\n<li>#m.ModName#:\n #m.Level#</li>\n#end\nafter\n";
  EXPECT_EQ(ExportWith(block_template), "before\r\nafter\r\n");
  for (const char* mod : {"Tank", "Horn", "Winch"}) AddMod(mod);
  EXPECT_EQ(ExportWith(block_template),
            "before\r\n<li>Tank:3</li>\r\n<li>Horn:0</li>\r\n<li>Winch:2</li>\r\nafter\r\n");
}

TEST_F(HtmlExportTest, TheIndexIsSetBeforeEveryFieldOfABlock) {
  for (const char* mod : {"Tank", "Horn", "Winch"}) AddMod(mod);
  // The first field points the index at the first modification; the second field still
  // reads the modification of its own row.
  EXPECT_EQ(ExportWith("#mods\n#g.modindex = 1;m.ModName#/\n#m.ModName#\n#end\n"),
            "Tank/Tank\r\nTank/Horn\r\nTank/Winch\r\n");
  EXPECT_EQ(ExpandTemplateLine(*window, "#m.ModName#", 2), "Horn");
}

TEST_F(HtmlExportTest, ATemplateEndingInsideABlockWritesTheBlockAsIfClosed) {
  AddMod("Winch");
  AddMod("Tank");
  EXPECT_EQ(ExportWith("top\n#mods\n#m.ModName#\n=#m.Level#"), "top\r\nWinch=2\r\nTank=3\r\n");
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(HtmlExportTest, AMissingTemplateIsToldBeforeAnyDialogAndNoPageIsMade) {
  std::filesystem::remove(folder.Path() / "Template.htm");
  dialogs.files.push_back(Page().string());
  ExportHtml(*window, {});
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].rfind("Error during export: ", 0), 0u) << dialogs.messages[0];
  EXPECT_NE(dialogs.messages[0].find("Template.htm"), std::string::npos) << dialogs.messages[0];
  EXPECT_TRUE(dialogs.file_requests.empty());
  EXPECT_FALSE(folder.Exists("page.htm"));

  dialogs.messages.clear();
  EXPECT_FALSE(ExportHtmlTo(*window, Page()));
  EXPECT_EQ(dialogs.messages.size(), 1u);
  EXPECT_FALSE(folder.Exists("page.htm"));
}

TEST_F(HtmlExportTest, AFailureLeavesTheEarlierPageAndNoTemporaryFile) {
  const std::string too_long_field = "#" + std::string(40000, 'x') + "#";
  const struct {
    const char* what;
    std::string template_lines;
    std::string page_name;
  } cases[] = {
      {"a field the script runner refuses", "first line\n" + too_long_field + "\nlast line\n", "page.htm"},
      {"a page in a folder that does not exist", "text\n", "missing/page.htm"},
      {"a page name that a folder holds", "text\n", "taken"},
  };
  std::filesystem::create_directory(folder.Path() / "taken");
  folder.Write("page.htm", "the earlier page\n");
  for (const auto& c : cases) {
    dialogs.messages.clear();
    folder.Write("Template.htm", c.template_lines);
    EXPECT_FALSE(ExportHtmlTo(*window, folder.Path() / c.page_name)) << c.what;
    ASSERT_EQ(dialogs.messages.size(), 1u) << c.what;
    EXPECT_EQ(dialogs.messages[0].rfind("Error during export: ", 0), 0u) << dialogs.messages[0];
    EXPECT_EQ(folder.Read("page.htm"), WithCrLf("the earlier page\n")) << c.what;
    EXPECT_EQ(FolderFiles(), (std::vector<std::string>{"Kit.dat", "Template.htm", "Velk.dat", "page.htm",
                                                       "rover.vlk", "taken"}))
        << c.what;
  }
}

TEST_F(HtmlExportTest, TheMenuCommandAsksForThePageAsForSavingWithTheHtmlFilter) {
  window->remembered_file_name = "/home/user/designs.old/scout.vlk";
  dialogs.files.push_back(Page().string());
  folder.Write("Template.htm", "#VName#\n");
  ExportHtml(*window, {});
  ASSERT_EQ(dialogs.file_requests.size(), 1u);
  const FileDialogSettings& asked = dialogs.file_requests[0];
  EXPECT_TRUE(asked.save);
  EXPECT_EQ(asked.default_extension, ".htm");
  EXPECT_EQ(asked.filter_index, 2);
  EXPECT_EQ(asked.flags, 2099206);
  EXPECT_EQ(asked.file_name, "/home/user/designs.old/scout");
  EXPECT_EQ(window->remembered_file_name, Page().string());
  EXPECT_EQ(folder.Read("page.htm"), "Vehicle Name\r\n");
  EXPECT_TRUE(dialogs.messages.empty());
}

// The page is the design's, as the sheet shows it: a field that assigns a window field, a
// record field or a variable writes its value on the page and changes nothing else, and
// what it tells the user still reaches the user.
TEST_F(HtmlExportTest, ATemplateThatAssignsLeavesTheDesignAsItWas) {
  AddMod("Winch");
  const Design before = Capture(*window);
  const std::vector<std::string> shown = WholeWindow(*window);
  const std::string assigning = "#VName = 'Changed'#,#Armour = 99#,#c.Body = 40#,#Level = 7#,#Cost#\n";
  EXPECT_EQ(ExportWith(assigning).substr(0, 13), "Changed\r\n99\r\n");
  dialogs.files.push_back(Page().string());
  ASSERT_TRUE(ExportHtml(*window, {}));
  EXPECT_EQ(Capture(*window), before);
  EXPECT_EQ(WholeWindow(*window), shown);
  window->Recalc();  // the chassis record is the book's
  EXPECT_EQ(WholeWindow(*window), shown);
  folder.Write("Template.htm", "#1 / 0#\n");
  EXPECT_TRUE(ExportHtmlTo(*window, Page()));
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Error in statement '1 / 0'"});
}

TEST_F(HtmlExportTest, ACancelledDialogEndsTheExportSilently) {
  ExportHtml(*window, {});
  EXPECT_EQ(dialogs.file_requests.size(), 1u);
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(FolderFiles(), (std::vector<std::string>{"Kit.dat", "Template.htm", "Velk.dat", "rover.vlk"}));
}

}  // namespace
}  // namespace velk::test

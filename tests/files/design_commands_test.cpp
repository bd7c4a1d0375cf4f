/*
 * Runs Open and Save As through a started design session, and the HTML export on its window, with
 * scripted dialogs. A test queues file names in dialogs.files and replies in dialogs.answers,
 * makes the call, then reads the recorded requests and messages, the controls and the files in its
 * folder. A file dialog with no name queued counts as cancelled, so the queues have to be filled
 * before the call that uses them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "files/file_dialog.h"
#include "files/html_export.h"
#include "session_fixture.h"

namespace velk::test {
namespace {

// The File menu as the program runs it: through the design session.
using DesignCommandsTest = SessionTest;

TEST_F(DesignCommandsTest, OpenAndSaveAsPrepareTheirDialogs) {
  session->Open();
  session->SaveAs();
  ASSERT_EQ(dialogs.file_requests.size(), 2u);
  const FileDialogSettings& open = dialogs.file_requests[0];
  EXPECT_FALSE(open.save);
  EXPECT_EQ(open.default_extension, ".vlk");
  EXPECT_EQ(open.filter_index, 1);
  EXPECT_EQ(open.flags, 2101252);
  const FileDialogSettings& save = dialogs.file_requests[1];
  EXPECT_TRUE(save.save);
  EXPECT_EQ(save.default_extension, ".vlk");
  EXPECT_EQ(save.filter_index, 1);
  EXPECT_EQ(save.flags, 2099206);
}

// An extension starts at the last dot, and only if that dot comes after the last slash.
// "my.designs/sedan" therefore stays whole, and "sedan.old.vlk" loses just ".vlk".
TEST_F(DesignCommandsTest, TheRememberedNameIsOfferedWithoutItsExtension) {
  const struct {
    const char* remembered;
    const char* offered;
  } cases[] = {
      {"", ""},
      {"/home/ann/cars/sedan.vlk", "/home/ann/cars/sedan"},
      {"/home/ann/my.designs/sedan.vlk", "/home/ann/my.designs/sedan"},
      {"/home/ann/my.designs/sedan", "/home/ann/my.designs/sedan"},
      {"/home/ann/cars/sedan", "/home/ann/cars/sedan"},
      {"sedan.old.vlk", "sedan.old"},
  };
  for (const auto& c : cases) {
    window->remembered_file_name = c.remembered;
    // The dialog's own extension is ".htm" while the remembered files end in ".vlk", so the cut
    // goes by the remembered name.
    EXPECT_EQ(PrepareFileDialog(*window, true, ".htm", 2, kSaveFileFlags).file_name, c.offered)
        << c.remembered;
  }
}

TEST_F(DesignCommandsTest, SaveAsOffersTheDesignsNameAndOpenTheRememberedFile) {
  window->remembered_file_name = "/home/ann/cars/batch.pdf";
  session->Open();
  // Named after Open, because an unsaved change would make Open ask about it first. The cancelled
  // Open leaves the remembered file alone, and Save As takes its folder from there.
  Model().SetText(Field("VName"), "Night Runner");
  session->SaveAs();
  ASSERT_EQ(dialogs.file_requests.size(), 2u);
  EXPECT_EQ(dialogs.file_requests[0].file_name, "/home/ann/cars/batch");
  EXPECT_EQ(dialogs.file_requests[1].file_name, "/home/ann/cars/Night Runner");
}

// Unwanted characters are dropped, not replaced, so the bar in the fourth name leaves two spaces
// behind. Dots and spaces at the ends go after that: trimmed first, the second name would end as
// "..etcpasswd" instead of "etcpasswd".
TEST_F(DesignCommandsTest, ADesignsNameBecomesAFileNameInTheFolderAndNothingElse) {
  const struct {
    const char* design_name;
    const char* file_name;
  } cases[] = {
      {"Night Runner", "Night Runner"},
      {"../../etc/passwd", "etcpasswd"},
      {"C:\\Temp\\car", "CTempcar"},
      {"What? <Sure> \"yes\" | no*", "What Sure yes  no"},
      {"  .hidden car. ", "hidden car"},
      {"line\nbreak\ttab", "linebreaktab"},
      {" ... ", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DesignFileName(c.design_name), c.file_name) << c.design_name;
  // With nothing left of the name, the remembered name is offered.
  window->remembered_file_name = "/home/ann/cars/sedan.vlk";
  Model().SetText(Field("VName"), "///");
  FileDialogSettings settings = PrepareFileDialog(*window, true, ".vlk", 1, kSaveFileFlags);
  // PrepareFileDialog has already put the remembered name in place. "///" comes down to an empty
  // name, so the remembered one is left standing.
  OfferDesignName(*window, settings);
  EXPECT_EQ(settings.file_name, "/home/ann/cars/sedan");
}

TEST_F(DesignCommandsTest, EveryDialogRemembersTheChosenFileForTheNext) {
  std::filesystem::create_directory(InFolder("my.designs"));
  const std::string saved = InFolder("my.designs").string() + "/sedan.vlk";
  dialogs.files = {saved};
  session->SaveAs();
  EXPECT_TRUE(std::filesystem::exists(saved));
  session->Open();  // cancelled
  ASSERT_EQ(dialogs.file_requests.size(), 2u);
  EXPECT_EQ(dialogs.file_requests[1].file_name, (InFolder("my.designs") / "sedan").string());
  EXPECT_EQ(window->remembered_file_name, saved);
}

TEST_F(DesignCommandsTest, OpenLoadsTheChosenFileAndRefillsTheBookFilters) {
  // Chassis and engine come from Extra, which is in use, but the modification comes from Spare,
  // which is not. That is the one question of this load, and the queued Yes answers it.
  folder.Write("snorkel.vlk",
               "\"Velk v1.40\"\n\"Diver\"\n\"Extra\",\"Hauler\"\n\"Extra\",\"Diesel\"\n\"s\"\n\"e\"\n"
               "0,0,0,0,0\n\"Spare\",1,\"Snorkel\"\n");
  Select("ChassisBookFilter", "Extra");
  dialogs.files = {InFolder("snorkel.vlk").string()};
  dialogs.answers = {Answer::Yes};
  session->Open();
  EXPECT_EQ(Text("VName"), "Diver");
  EXPECT_EQ(Chosen(), std::vector<std::string>{"Snorkel 1"});
  // The book loaded on demand is offered, and the filters start again from "All".
  EXPECT_EQ(Field("ChassisBookFilter").rows, (std::vector<std::string>{"All", "Core", "Extra", "Spare"}));
  EXPECT_EQ(Value("ChassisBookFilter"), "All");
  EXPECT_EQ(Value("ModBookFilter"), "All");
}

TEST_F(DesignCommandsTest, RefillingTheFiltersKeepsTheDesignsEngine) {
  // The chassis list's first chassis, Hauler, has no Gasoline engine.
  dialogs.files = {DesignFixture("v1-40.vlk").string()};
  session->Open();
  EXPECT_EQ(Values({"ChassisList", "EngineList"}),
            (ControlValues{{"ChassisList", "Sedan"}, {"EngineList", "Gasoline"}}));
  // The Gasoline sedan's 8 plus 1 for Turbo at level 1. With Diesel, the sedan's first engine, the
  // sum would start from 6.
  EXPECT_EQ(Text("Accel"), "9");
  session->Open();  // cancelled
  EXPECT_EQ(Values({"ChassisList", "EngineList"}),
            (ControlValues{{"ChassisList", "Sedan"}, {"EngineList", "Gasoline"}}));
}

// The design on screen after Open is the one in the file, whatever the chassis filters
// showed before and whichever book the refilled book filter offers first.
TEST_F(DesignCommandsTest, OpenShowsTheFilesChassisAndEngineWhateverTheFilters) {
  // Appended, so the rest of the catalogue stays as it was. "Aero" sorts before "All" and so
  // becomes the filter's first row, and its one chassis, Glider, is not the file's.
  folder.Write("Velk.dat", folder.Read("Velk.dat") + "B,\"Aero\"\n");
  folder.Write("Aero.dat",
               "C,8,\"Glider\",3,9,1,0,1,2,0,-1,0,\"pilot\",\"canopy\",0,\"N\",\"\",30\n"
               "E,\"Glider\",\"Sail\",60,90,2,3,5,10,1,0,0,0,0\n");
  const struct {
    const char* what;
    std::function<void()> narrow;
  } cases[] = {
      {"the book that sorts before All, as start-up leaves it", [] {}},
      {"another book chosen", [this] { Select("ChassisBookFilter", "Extra"); }},
      {"a kind that hides the chassis", [this] { Select("ChassisFilter", "Aircraft"); }},
      {"a search that hides the chassis", [this] { Model().SetText(Field("ChassisSearch"), "glid"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Restart(kThisProcess);
    ASSERT_EQ(Value("ChassisBookFilter"), "Aero");
    c.narrow();
    dialogs.messages.clear();
    dialogs.files = {DesignFixture("v1-40.vlk").string()};
    // A narrowing that changed the chassis is a change the user is asked about, and drops.
    const bool asked = session->Modified();
    // Queued only when the question will come, since an unused No would be left for a later one.
    if (asked) dialogs.answers = {Answer::No};
    session->Open();
    EXPECT_EQ(Values({"ChassisList", "EngineList", "Accel"}),
              (ControlValues{{"ChassisList", "Sedan"}, {"EngineList", "Gasoline"}, {"Accel", "9"}}));
    // Widened without a word: besides that question, the only message is the one about
    // the master file's own record.
    EXPECT_EQ(Value("ChassisBookFilter"), "All");
    EXPECT_EQ(dialogs.messages.size(), asked ? 2u : 1u) << testing::PrintToString(dialogs.messages);
    // Cancelling the next Open keeps the design as it is.
    session->Open();
    EXPECT_EQ(Values({"ChassisList", "EngineList"}),
              (ControlValues{{"ChassisList", "Sedan"}, {"EngineList", "Gasoline"}}));
  }
}

// The user selects a modification, clicks into Level and then opens a design, or saves
// or exports with a level typed but not yet committed.
TEST_F(DesignCommandsTest, ALevelWaitingInTheLevelFieldIsEndedByOpenAndCommittedBySaveAndExport) {
  AddMod("Turbo");
  Type("Level", "3");
  Select("Mods", "Turbo");
  Model().GotFocus(Field("Level"));
  dialogs.files = {DesignFixture("v1-40.vlk").string()};
  dialogs.answers = {Answer::No};  // the changes are not saved
  session->Open();
  // Turbo is in the loaded design too, at level 1. Were the edit from before Open still pending,
  // leaving the field would write its 3 to the new design.
  Model().LostFocus(Field("Level"));  // the user clicks anywhere
  EXPECT_EQ(Chosen(), (std::vector<std::string>{"Turbo 1", "Roof Rack 2", "Roll Cage 0"}));

  Select("Mods", "Roof Rack");
  Model().GotFocus(Field("Level"));
  // Typed without leaving the field, so Roof Rack still has the file's level 2 until the save
  // commits the 1.
  Model().SetText(Field("Level"), "1");
  dialogs.files = {InFolder("typed.vlk").string()};
  session->SaveAs();
  EXPECT_NE(folder.Read("typed.vlk").find("\"Extra\",1,\"Roof Rack\""), std::string::npos);
  EXPECT_EQ(LevelOf("Roof Rack"), 1);

  // The block up to #end is repeated for each chosen modification, in the design's order and not
  // the list's sorted one. The fixture writes these line ends as CR LF, which is why the export
  // has them.
  folder.Write("Template.htm", "#mods\n#Mods.ModName# #Mods.Level# #LoadUsed#\n#end\n");
  Model().SetText(Field("Level"), "2");
  dialogs.files = {InFolder("typed.htm").string()};
  ExportHtml(*window, {});
  EXPECT_EQ(folder.Read("typed.htm"), "Turbo 1 20\r\nRoof Rack 2 20\r\nRoll Cage 0 20\r\n");
  Model().LostFocus(Field("Level"));
  EXPECT_EQ(LevelOf("Roof Rack"), 2);
}

TEST_F(DesignCommandsTest, OpenRefillsTheBookFiltersAlsoWhenNothingWasLoaded) {
  folder.Write("broken.vlk", "\"Velk v1.40\"\n\"Broken\"\n");
  const std::vector<std::string> files = {"", InFolder("broken.vlk").string()};
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    Restart(kThisProcess);
    Select("ChassisBookFilter", "Extra");
    dialogs.messages.clear();
    if (!file.empty()) dialogs.files = {file};  // none: the dialog is cancelled
    session->Open();
    EXPECT_EQ(Value("ChassisBookFilter"), "All");
    // A cancelled dialog is the user's choice; a load that stopped is told.
    const std::vector<std::string> told =
        file.empty()
            ? std::vector<std::string>{}
            : std::vector<std::string>{"Loading " + file +
                                       " stopped at line 3: the file ends before the chassis's book."};
    EXPECT_EQ(dialogs.messages, told);
    EXPECT_EQ(Text("VName"), file.empty() ? "Vehicle Name" : "Broken");
  }
}

TEST_F(DesignCommandsTest, ACancelledSaveWritesNothingAndAStoppedOneSaysWhy) {
  // The empty braces become a default-constructed directory iterator, which is the end marker, so
  // this counts the folder's entries.
  const auto before = std::distance(std::filesystem::directory_iterator(folder.Path()), {});
  session->SaveAs();
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), before);
  EXPECT_TRUE(dialogs.messages.empty());

  // Double quotes enclose the text fields of a design file, so a name holding one is turned down,
  // and not even an empty file is left behind.
  Model().SetText(Field("VName"), "Say \"cheese\"");
  dialogs.files = {InFolder("cheese.vlk").string()};
  session->SaveAs();
  EXPECT_FALSE(folder.Exists("cheese.vlk"));
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{
                                  "The design was not saved: the design name 'Say \"cheese\"' holds a double "
                                  "quote, and double quotes cannot be saved in a design file."});
}

}  // namespace
}  // namespace velk::test

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design_fixture.h"
#include "files/file_dialog.h"

namespace velk::test {
namespace {

using DesignCommandsTest = DesignTest;

TEST_F(DesignCommandsTest, OpenAndSaveAsPrepareTheirDialogs) {
  window->OpenDesign();
  window->SaveDesignAs();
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
    EXPECT_EQ(PrepareFileDialog(*window, true, ".htm", 2, kSaveFileFlags).file_name, c.offered)
        << c.remembered;
  }
}

TEST_F(DesignCommandsTest, EveryDialogRemembersTheChosenFileForTheNext) {
  std::filesystem::create_directory(InFolder("my.designs"));
  const std::string saved = InFolder("my.designs").string() + "/sedan.vlk";
  dialogs.files = {saved};
  window->SaveDesignAs();
  EXPECT_TRUE(std::filesystem::exists(saved));
  window->OpenDesign();  // cancelled
  ASSERT_EQ(dialogs.file_requests.size(), 2u);
  EXPECT_EQ(dialogs.file_requests[1].file_name, (InFolder("my.designs") / "sedan").string());
  EXPECT_EQ(window->remembered_file_name, saved);
}

TEST_F(DesignCommandsTest, OpenLoadsTheChosenFileAndRefillsTheBookFilters) {
  folder.Write("snorkel.vlk",
               "\"Velk v1.40\"\n\"Diver\"\n\"Extra\",\"Hauler\"\n\"Extra\",\"Diesel\"\n\"s\"\n\"e\"\n"
               "0,0,0,0,0\n\"Spare\",1,\"Snorkel\"\n");
  Select("ChassisBookFilter", "Extra");
  dialogs.files = {InFolder("snorkel.vlk").string()};
  dialogs.answers = {Answer::Yes};
  window->OpenDesign();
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
  window->OpenDesign();
  EXPECT_EQ(Values({"ChassisList", "EngineList"}),
            (ControlValues{{"ChassisList", "Sedan"}, {"EngineList", "Gasoline"}}));
  EXPECT_EQ(Text("Accel"), "9");
  window->OpenDesign();  // cancelled
  EXPECT_EQ(Values({"ChassisList", "EngineList"}),
            (ControlValues{{"ChassisList", "Sedan"}, {"EngineList", "Gasoline"}}));
}

TEST_F(DesignCommandsTest, OpenRefillsTheBookFiltersAlsoWhenNothingWasLoaded) {
  folder.Write("broken.vlk", "\"Velk v1.40\"\n\"Broken\"\n");
  const std::vector<std::string> files = {"", InFolder("broken.vlk").string()};
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    Start();
    Select("ChassisBookFilter", "Extra");
    dialogs.messages.clear();
    if (!file.empty()) dialogs.files = {file};  // none: the dialog is cancelled
    window->OpenDesign();
    EXPECT_EQ(Value("ChassisBookFilter"), "All");
    // A cancelled dialog is the user's choice; a load that stopped is told.
    const std::vector<std::string> told =
        file.empty() ? std::vector<std::string>{}
                     : std::vector<std::string>{"Loading " + file +
                                                " stopped at line 3: the file ends before the chassis's book."};
    EXPECT_EQ(dialogs.messages, told);
    EXPECT_EQ(Text("VName"), file.empty() ? "Vehicle Name" : "Broken");
  }
}

TEST_F(DesignCommandsTest, ACancelledSaveWritesNothingAndAStoppedOneSaysWhy) {
  const auto before = std::distance(std::filesystem::directory_iterator(folder.Path()), {});
  window->SaveDesignAs();
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), before);
  EXPECT_TRUE(dialogs.messages.empty());

  Model().SetText(Field("VName"), "Say \"cheese\"");
  dialogs.files = {InFolder("cheese.vlk").string()};
  window->SaveDesignAs();
  EXPECT_FALSE(folder.Exists("cheese.vlk"));
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{
                                  "The design was not saved: the design name 'Say \"cheese\"' holds a double "
                                  "quote, and double quotes cannot be saved in a design file."});
}

}  // namespace
}  // namespace velk::test

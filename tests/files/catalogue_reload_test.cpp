// The catalogue read again while a design is open, as a changed book makes it, and the
// undo history around it: what the design's loading added stays, nothing is asked, and
// what a reload must leave out comes back by undo or by the next reload that finds it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session_fixture.h"

namespace velk::test {
namespace {

class CatalogueReloadTest : public SessionTest {
 protected:
  static constexpr const char* kExtraBook =
      "C,1,\"Hauler\",5,6,4,1,20,60,0,-1,0,\"driver + 2\",\"cab doors\",0,\"N\",\"\",80\n"
      "E,\"Hauler\",\"Diesel\",70,100,4,7,400,1200,1,6,9,150,40\n"
      "M,8,\"Roof Rack\",1,1,0,\"Racks\",\"Level < 3\",\"LoadUsed = LoadUsed + 10 * Level\"\n";

  // Opens the design's lines as a file, answering the loading's questions.
  void OpenLines(const std::string& lines, std::vector<Answer> answers = {}) {
    folder.Write("design.vlk", lines);
    dialogs.answers.assign(answers.begin(), answers.end());
    session->OpenFile(InFolder("design.vlk"));
    ASSERT_TRUE(dialogs.answers.empty()) << "every prepared answer was asked for";
    dialogs.messages.clear();
  }
  // Save, which must not ask for a file, and the bytes it wrote.
  std::string SaveAgain() {
    dialogs.file_requests.clear();
    EXPECT_TRUE(session->Save());
    EXPECT_TRUE(dialogs.file_requests.empty()) << "Save asked for a file";
    return ReadBytes(InFolder("design.vlk"));
  }
  std::vector<std::string> ChosenNames() {
    std::vector<std::string> names;
    for (const auto& entry : window->ChosenMods) names.push_back(entry.item->ModName);
    return names;
  }
};

// A book loaded on the user's Yes and a dummy put in on a No last until the books are
// chosen again: a reload after a file changed keeps the design, and Save writes it as
// it was.
TEST_F(CatalogueReloadTest, WhatTheDesignsLoadingAddedStaysAcrossAReload) {
  const std::string spare_design =
      "\"Velk v1.40\"\n\"Glider\"\n\"Spare\",\"Gyro\"\n\"Spare\",\"Rotor\"\n\"\"\n\"\"\n0,0,0,0,0\n"
      "\"Spare\",1,\"Snorkel\"\n\"Core\",2,\"Turbo\"\n";
  OpenLines(spare_design, {Answer::Yes});
  ASSERT_FALSE(session->File().empty()) << "the design was read whole";
  const std::string saved = SaveAgain();
  const Design before = Capture(*window);
  const std::vector<std::string> shown = DesignWindow();

  EXPECT_TRUE(session->ReloadCatalogue().empty());
  EXPECT_EQ(Capture(*window), before);
  EXPECT_EQ(DesignWindow(), shown);
  EXPECT_FALSE(session->Modified());
  EXPECT_EQ(SaveAgain(), saved);
  EXPECT_TRUE(dialogs.messages.empty());

  // A dummy stays too; the design, read only in part, stays bound to no file.
  OpenLines(
      "\"Velk v1.40\"\n\"Odd\"\n\"Core\",\"Sedan\"\n\"Core\",\"Diesel\"\n\"\"\n\"\"\n0,0,0,0,0\n"
      "\"Nowhere\",3,\"Hover Kit\"\n",
      {Answer::No});
  const Design dummy = Capture(*window);
  EXPECT_TRUE(session->ReloadCatalogue().empty());
  EXPECT_EQ(Capture(*window), dummy);
  EXPECT_TRUE(session->File().empty());

  // The book manager chooses the books again: what the loading added is gone.
  dialogs.answers = {Answer::No};  // drop the changed design
  session->ManageBooks();
  EXPECT_FALSE(window->catalogue.ModCatalogue.Find("Hover Kit"));
  EXPECT_FALSE(window->catalogue.BooksInUse.Contains("Spare"));
}

// A modification renamed in its book for a moment: the reload leaves it out as a step
// of its own, undo and redo ask nothing, the design is bound to no file meanwhile, and
// the reload that finds it again puts it back.
TEST_F(CatalogueReloadTest, AnEntryAReloadLeftOutComesBackWithoutAQuestion) {
  OpenLines(
      "\"Velk v1.40\"\n\"Racker\"\n\"Extra\",\"Hauler\"\n\"Extra\",\"Diesel\"\n\"\"\n\"\"\n0,0,0,0,0\n"
      "\"Extra\",2,\"Roof Rack\"\n\"Core\",1,\"Turbo\"\n");
  ASSERT_FALSE(session->File().empty());
  const Design opened = Capture(*window);
  std::string renamed = kExtraBook;
  renamed.replace(renamed.find("Roof Rack"), 9, "Roof Racks");
  folder.Write("Extra.dat", renamed);

  EXPECT_EQ(session->ReloadCatalogue(),
            std::vector<std::string>{"the modification 'Roof Rack' was left out"});
  EXPECT_EQ(ChosenNames(), std::vector<std::string>{"Turbo"});
  EXPECT_TRUE(session->File().empty()) << "Save asks for a file name";
  EXPECT_TRUE(session->Modified());
  ASSERT_TRUE(session->History().CanUndo()) << "the reload is a step of its own";

  EXPECT_EQ(session->Undo(), std::vector<std::string>{"the modification 'Roof Rack' was left out"});
  EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
  EXPECT_EQ(dialogs.answered_by_default, 0) << "a question was asked";
  EXPECT_EQ(ChosenNames(), std::vector<std::string>{"Turbo"});
  session->Redo();
  session->Undo();
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(session->File().empty());

  folder.Write("Extra.dat", kExtraBook);
  EXPECT_TRUE(session->ReloadCatalogue().empty());
  EXPECT_EQ(Capture(*window), opened);
  EXPECT_FALSE(session->File().empty()) << "the design is the file's again";
  EXPECT_FALSE(session->Modified());
}

// The entry comes back by itself at the next reload that finds it, but not over a
// change the user made meanwhile; undo then brings it back.
TEST_F(CatalogueReloadTest, AReloadPutsBackWhatTheLastOneLeftOutUnlessTheDesignChanged) {
  OpenLines(
      "\"Velk v1.40\"\n\"Racker\"\n\"Extra\",\"Hauler\"\n\"Extra\",\"Diesel\"\n\"\"\n\"\"\n0,0,0,0,0\n"
      "\"Extra\",2,\"Roof Rack\"\n");
  folder.Write("Extra.dat", "# emptied for a moment\n");
  session->ReloadCatalogue();  // the chassis, the engine and the modification are left out
  Model().SetText(Field("VName"), "Renamed");
  folder.Write("Extra.dat", kExtraBook);
  EXPECT_TRUE(session->ReloadCatalogue().empty());
  EXPECT_EQ(Text("VName"), "Renamed");
  EXPECT_TRUE(ChosenNames().empty());
  session->Undo();  // the name
  session->Undo();  // the reload that left them out
  EXPECT_EQ(Text("VName"), "Racker");
  EXPECT_EQ(ChosenNames(), std::vector<std::string>{"Roof Rack"});
  EXPECT_EQ(Value("ChassisList"), "Hauler");
  EXPECT_TRUE(dialogs.messages.empty());
}

// A chosen modification whose effect fails tells it once for a level change, and once
// for a reload: the reload recalculates once, after the design is back.
TEST_F(CatalogueReloadTest, AReloadRecalculatesOnce) {
  folder.Write("Extra.dat",
               std::string(kExtraBook) + "M,8,\"Gremlin\",1,1,0,\"Lvl\",\"\",\"Cost = Cost + 1 / 0\"\n");
  session->ReloadCatalogue();
  AddMod("Gremlin");
  AddMod("Turbo");
  dialogs.messages.clear();
  Click("LevelUp");
  EXPECT_EQ(dialogs.messages.size(), 1u);
  dialogs.messages.clear();
  session->ReloadCatalogue();
  EXPECT_EQ(dialogs.messages.size(), 1u);
}

// A recovery file naming entries that no book defines restores the rest without a
// question, and names the entries left out once.
TEST_F(CatalogueReloadTest, RecoveryAsksNothingAboutMissingEntries) {
  RecoveryRecord record;
  record.state.design.name = "Many";
  record.state.design.chassis = {"Core", "Sedan"};
  record.state.design.engine = {"Core", "Diesel"};
  for (int i = 0; i < 5000; ++i) record.state.design.mods.push_back({"Core", 1, "Gone " + std::to_string(i)});
  record.state.design.mods.push_back({"Core", 2, "Turbo"});
  std::filesystem::create_directories(RecoveryFolderPath());
  folder.WriteRaw("state/design-300.recovery", RecoveryText(record));
  Restart(200);
  dialogs.answers = {Answer::Yes};  // restore it
  dialogs.messages.clear();
  const std::vector<std::string> left_out = session->OfferRecovery();
  EXPECT_EQ(dialogs.messages.size(), 1u) << "only the offer";
  EXPECT_TRUE(dialogs.answers.empty());
  EXPECT_EQ(left_out.size(), 5000u);
  EXPECT_EQ(ChosenNames(), std::vector<std::string>{"Turbo"});
  EXPECT_TRUE(session->Modified());
}

}  // namespace
}  // namespace velk::test

/*
 * Drives ResolveEntry with chassis, engine and modification records and checks what it shows, what
 * it asks and what it leaves in the catalogue. An entry that is found is used, at most with a
 * message about its book; for a missing one the user is asked, and Yes loads the book, No makes a
 * dummy and Cancel skips. Answers are queued in dialogs.answers before the call, while messages
 * and questions both land in dialogs.messages in the order shown. The Sedan selected in SetUp
 * decides which chassis engines are looked up in and added to.
 */
#include "workspace/resolve_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "design_fixture.h"

namespace velk::test {
namespace {

std::string LoadQuestion(const std::string& book) {
  // The question carries its own line ends, so the tests expect it without wrapping.
  return "If you'd like me to load the " + book + " book, click Yes\r" +
         "If you'd rather I stuck in a dummy entry, click No\rClick Cancel to skip this item.";
}

class ResolveTest : public DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    Select("ChassisList", "Sedan");  // engines are looked up among the selected chassis's
    // Drops whatever the setting up showed, so that a test can compare the whole list.
    dialogs.messages.clear();
  }
  // One entry alone: no answer for the rest of a file carries over to the next.
  bool Resolve(int16_t kind, const std::string& book, const std::string& name) {
    std::optional<Answer> rest_of_file;
    // Only a skip gives false. Loading a book gives true even when the entry is still missing
    // afterwards.
    return ResolveEntry(*window, rest_of_file, kind, book, name) != Resolution::Skipped;
  }
  std::vector<std::string> BooksInUse() {
    std::vector<std::string> books;
    // The order is kept, and the tests rely on it: a book loaded later stands at the end.
    for (const auto& book : window->catalogue.BooksInUse) books.push_back(book.item);
    return books;
  }
};

TEST_F(ResolveTest, EachCaseShowsItsMessageWrappedAndAsksOnlyForMissingEntries) {
  const struct {
    // The last case passes a bare 7 and gets the wording for a modification.
    int16_t kind;
    const char* book;
    // The case of letters does not matter: "turbo" finds Turbo without a message.
    const char* name;
    std::vector<std::string> shown;  // messages unwrapped, then the question if one is asked
    // A wrong book alone does not cost the entry: it is reported and the entry used. The cases
    // with a question end in Cancel and give false.
    bool used;
  } cases[] = {
      // In use and found: used without a word, whatever book the record itself names.
      {kChassisReference, "Extra", "Sedan", {}, true},
      {kEngineReference, "Core", "Diesel", {}, true},
      {kModReference, "Core", "turbo", {}, true},
      // Found, but the book is not in use.
      {kModReference, "Spare", "Turbo",
       {"The saved file expects the 'Turbo' modification to be defined by 'Spare', but the one that's "
        "loaded is defined by the 'Core' book"},
       true},
      // The master file's records carry a book that is never in use under its own name.
      {kChassisReference, "Velk", "Runabout",
       {"The saved file expects the 'Runabout' chassis to be defined by 'Velk', but the one that's loaded is "
        "defined by the 'Velk' book"},
       true},
      {kEngineReference, "Core", "Gasolene",
       {"The 'Core' book that's supposed to define the 'Gasolene' engine doesn't!", LoadQuestion("Core")},
       false},
      // An engine of the same name under another chassis does not count.
      {kEngineReference, "Core", "Outboard",
       {"The 'Core' book that's supposed to define the 'Outboard' engine doesn't!", LoadQuestion("Core")},
       false},
      {kModReference, "Core", "Snorkel",
       {"The 'Core' book that's supposed to define the 'Snorkel' modification doesn't!",
        LoadQuestion("Core")},
       false},
      {kChassisReference, "Spare", "Gyro",
       {"The 'Spare' book that defines the 'Gyro' chassis isn't loaded!", LoadQuestion("Spare")},
       false},
      // An engine is named through its chassis, without quotes.
      {kEngineReference, "Spare", "Electric",
       {"The 'Spare' book that defines the Sedan/Electric engine isn't loaded!", LoadQuestion("Spare")},
       false},
      {7, "Spare", "Snorkel",
       {"The 'Spare' book that defines the 'Snorkel' modification isn't loaded!", LoadQuestion("Spare")},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.messages.clear();
    EXPECT_EQ(Resolve(c.kind, c.book, c.name), c.used);  // no answer prepared: Cancel
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < c.shown.size(); ++i) {
      // Index 0 is the message and index 1, where present, the question; a found entry has one
      // line at most.
      const bool question = i == 1;  // the question is shown as it is, the messages wrapped
      expected.push_back(question ? c.shown[i] : WrapText(c.shown[i], 60));
    }
    EXPECT_EQ(dialogs.messages, expected);
    // Neither a message nor Cancel may bring a book into use, so the cases do not affect each
    // other.
    EXPECT_EQ(BooksInUse(), (std::vector<std::string>{"All", "Core", "Extra"}));
  }
}

TEST_F(ResolveTest, YesLoadsTheBookWhetherOrNotItDefinesTheEntry) {
  // One answer for each of the two calls below.
  dialogs.answers = {Answer::Yes, Answer::Yes};
  EXPECT_TRUE(Resolve(kChassisReference, "Spare", "Gyro"));
  ASSERT_TRUE(window->catalogue.ChassisCatalogue.Contains("Gyro"));
  EXPECT_EQ((*window->catalogue.ChassisCatalogue.Find("Gyro"))->Book, "Spare");
  EXPECT_EQ((*window->catalogue.ChassisCatalogue.Find("Sedan"))->EngineC.Count(), 3);  // Spare's Electric
  // Makes sure the list is filled, as the count of 0 below would also hold for an empty one. Gyro
  // is in the catalogue by now, but the list does not show it yet.
  EXPECT_FALSE(Field("ChassisList").rows.empty());
  EXPECT_EQ(std::count(Field("ChassisList").rows.begin(), Field("ChassisList").rows.end(), "Gyro"), 0);

  EXPECT_TRUE(Resolve(kModReference, "Nowhere", "Gadget"));  // no file for that book
  // The book counts as in use although there was no file to read, so it stands after Spare.
  EXPECT_EQ(BooksInUse(), (std::vector<std::string>{"All", "Core", "Extra", "Spare", "Nowhere"}));
  EXPECT_FALSE(window->catalogue.ModCatalogue.Contains("Gadget"));
  EXPECT_EQ(dialogs.messages.size(), 4u);  // two messages, two questions, nothing from the loader
}

TEST_F(ResolveTest, YesNeverReadsABookOutsideTheProgramFolder) {
  TestFolder outside;
  // A complete chassis record, so that the entry would turn up in the catalogue if the file were
  // read.
  outside.Write("Secret.dat", "C,1,\"Secret Chassis\",1,1,1,1,1,1,1,-1,1,\"\",\"\",1,\"N\",\"\",1\n");
  // The book is named once by its full path and once by a way up and out of the program folder,
  // both without the ".dat" of the file.
  const std::string relative = "../" + outside.Path().filename().string() + "/Secret";
  for (const std::string& book : {(outside.Path() / "Secret").string(), relative}) {
    SCOPED_TRACE(book);
    dialogs.answers = {Answer::Yes};
    // Yes still counts as used, so only the catalogue can show that nothing was read.
    EXPECT_TRUE(Resolve(kChassisReference, book, "Secret Chassis"));
    EXPECT_FALSE(window->catalogue.ChassisCatalogue.Contains("Secret Chassis"));
  }
}

TEST_F(ResolveTest, NoPutsADummyEntryWhereItsKindBelongs) {
  // Taken before the dummies, to show at the end that the modification list did not change.
  const std::vector<std::string> mod_rows = Field("ModList").rows;
  dialogs.answers = {Answer::No, Answer::No, Answer::No};

  EXPECT_TRUE(Resolve(kChassisReference, "Nowhere", "Tank"));
  const ChassisPtr tank = *window->catalogue.ChassisCatalogue.Find("Tank");
  EXPECT_EQ(tank->ChassisName, "Tank");
  // A dummy belongs to no book and its values are empty or zero.
  EXPECT_EQ(tank->Book, "");
  EXPECT_EQ(tank->Seating, "");
  EXPECT_EQ(tank->Cost, 0);
  EXPECT_EQ(tank->Pilot, 0);
  EXPECT_TRUE(tank->EngineC.Empty());
  EXPECT_EQ(std::count(Field("ChassisList").rows.begin(), Field("ChassisList").rows.end(), "Tank"), 1);

  // The engine goes to Sedan, which is still selected: adding the dummy Tank did not move the
  // selection.
  EXPECT_TRUE(Resolve(kEngineReference, "Nowhere", "Jet"));
  const ChassisPtr sedan = *window->catalogue.ChassisCatalogue.Find("Sedan");
  ASSERT_TRUE(sedan->EngineC.Contains("Jet"));
  EXPECT_EQ((*sedan->EngineC.Find("Jet"))->Speed, 0);
  EXPECT_EQ(std::count(Field("EngineList").rows.begin(), Field("EngineList").rows.end(), "Jet"), 1);

  EXPECT_TRUE(Resolve(kModReference, "Nowhere", "Gadget"));
  const ModPtr gadget = *window->catalogue.ModCatalogue.Find("Gadget");
  // Priority is the exception among the dummy's numbers: it starts at 1, not 0.
  EXPECT_EQ(gadget->Priority, 1);
  EXPECT_EQ(gadget->Level, 0);
  EXPECT_EQ(gadget->Book, "");
  EXPECT_EQ(gadget->expr, "");
  // Unlike the dummy chassis and engine, which each appear once in their lists, the modification
  // is only in the catalogue.
  EXPECT_EQ(Field("ModList").rows, mod_rows);
  EXPECT_EQ(BooksInUse(), (std::vector<std::string>{"All", "Core", "Extra"}));
}

TEST_F(ResolveTest, ADummyEngineWithoutASelectedChassisIsPassedOver) {
  // Row -1 clears the selection made in SetUp, so there is no chassis whose engines could take the
  // dummy.
  Model().Select(Field("ChassisList"), -1);
  dialogs.answers = {Answer::No};
  // The result is the same as for a dummy that was made, so the caller is not told that the engine
  // was left out.
  EXPECT_TRUE(Resolve(kEngineReference, "Nowhere", "Jet"));
  // Looks through the whole catalogue, as the engine must not land in some other chassis either.
  for (const auto& chassis : window->catalogue.ChassisCatalogue) {
    EXPECT_FALSE(chassis.item->EngineC.Contains("Jet")) << chassis.key;
  }
}

}  // namespace
}  // namespace velk::test

/*
 * Writes small book files into a temporary folder, loads them through CatalogueLoader and checks
 * the catalogue, the lists of books and the messages. A load starts at the master book, and a line
 * starting with B pulls in another book at the point where it stands, so the order of records
 * shows the order of reading. Messages gather in a vector through a callback, and a listener can
 * also log each record read, which shows repeated readings that leave the catalogue unchanged.
 * Files must be written before the load, and messages pile up over several loads unless a test
 * clears them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/file_bytes.h"
#include "support/test_folder.h"

namespace velk {
namespace {

using test::TestFolder;

// Each test gets its own folder, catalogue and message list, but a test that loads several times
// keeps using the same three.
class CatalogueLoaderTest : public ::testing::Test {
 protected:
  // The program folder has to be set before loading, since book names are looked up in it.
  void Load() {
    catalogue.ProgramFolder = folder.Path();
    CatalogueLoader(catalogue, [this](const std::string& text) { messages.push_back(text); })
        .LoadCatalogue(kMasterBook);
  }
  // Keys come out in the order of the collection and in their stored spelling, so comparisons
  // check both.
  std::vector<std::string> Keys(const KeyedCollection<std::string>& books) {
    std::vector<std::string> keys;
    for (const auto& entry : books) keys.push_back(entry.item);
    return keys;
  }
  std::vector<std::string> ChassisNames() {
    std::vector<std::string> names;
    for (const auto& entry : catalogue.ChassisCatalogue) names.push_back(entry.item->ChassisName);
    return names;
  }
  // Find gives a pointer to the stored ChassisPtr, hence the two dereferences. The name must be
  // loaded, as a failed lookup is not caught here.
  const ChassisClass& Chassis(const std::string& name) { return **catalogue.ChassisCatalogue.Find(name); }

  TestFolder folder;
  Catalogue catalogue;
  std::vector<std::string> messages;
};

// After the name come nine numbers, two texts, a number, two texts and the cost. Handling, OffRoad
// and CFMax differ (4, 8 and 30), so a shifted field shows up in the checks.
constexpr const char* kSedanChassis = R"(C,0,"Sedan",4,8,2,0,6,30,0,0,0,"2b + 2b","2 + 1t",0,"N","",50)";
// The first text names the chassis the engine belongs to, the second the engine itself; eleven
// numbers follow, from Speed to Cost.
constexpr const char* kSedanEngine = R"(E,"Sedan","Gasoline",100,160,8,14,60,300,2,8,14,60,25)";
constexpr const char* kDefaultMod =
    R"(M,0,"Acceleration Increase",1,0,0,"","Accel < AccelMax + 1","Accel = Accel + Level;Cost = Cost + 2 * Level")";

// A chassis where just the name matters. The line end is included, so records can be joined with a
// plus.
std::string ChassisLine(const std::string& name) {
  return "C,0,\"" + name + "\",1,1,1,1,1,1,1,1,1,\"\",\"\",0,\"\",\"\",1\n";
}

TEST_F(CatalogueLoaderTest, AMissingMasterFileGivesAnEmptyCatalogueWithoutAMessage) {
  Load();
  EXPECT_TRUE(catalogue.ChassisCatalogue.Empty());
  EXPECT_TRUE(catalogue.ModCatalogue.Empty());
  // "All" is in the list even when nothing was read, so the expected lists below start with it.
  EXPECT_EQ(Keys(catalogue.BooksInUse), std::vector<std::string>{"All"});
  EXPECT_TRUE(messages.empty());
}

TEST_F(CatalogueLoaderTest, MissingBooksStayInUseAndUnusedBooksAreListedApart) {
  // A capital B includes a book, a small b merely lists it as unused. "Spare" and "spare" count as
  // one book, kept in the first spelling.
  folder.Write("Velk.dat", "# master\nB,\"Missing\"\nb,\"Spare\"\nb,\"spare\"\n");
  Load();
  EXPECT_EQ(Keys(catalogue.BooksInUse), (std::vector<std::string>{"All", "Missing"}));
  EXPECT_EQ(Keys(catalogue.BooksUnused), std::vector<std::string>{"Spare"});
  EXPECT_TRUE(messages.empty());
}

TEST_F(CatalogueLoaderTest, ReadsEveryRecordKindIntoItsFieldsAndNamesItsBook) {
  folder.Write("Velk.dat", std::string("B,\"Core\"\n") + kDefaultMod + "\n");
  folder.Write("Core.dat", std::string(kSedanChassis) + "\n" + kSedanEngine + "\n");
  Load();
  // The streamed text is evaluated when the assertion fails, and then there is a message, so
  // front() is never called on an empty vector.
  ASSERT_TRUE(messages.empty()) << messages.front();
  const ChassisClass& sedan = Chassis("Sedan");
  EXPECT_EQ(sedan.Book, "Core");
  EXPECT_EQ(sedan.Handling, 4);
  EXPECT_EQ(sedan.OffRoad, 8);
  EXPECT_EQ(sedan.CFMax, 30);
  EXPECT_EQ(sedan.Seating, "2b + 2b");
  EXPECT_EQ(sedan.Entry, "2 + 1t");
  EXPECT_EQ(sedan.TOL, "N");
  EXPECT_EQ(sedan.Other, "");
  EXPECT_EQ(sedan.Cost, 50);
  // At counts from 1, so the first engine is At(1).
  ASSERT_EQ(sedan.EngineC.Count(), 1);
  const EngineClass& gasoline = *sedan.EngineC.At(1);
  EXPECT_EQ(gasoline.EngineName, "Gasoline");
  EXPECT_EQ(gasoline.LoadMax, 300);
  EXPECT_FLOAT_EQ(gasoline.EconomyMax, 14);
  EXPECT_EQ(gasoline.Cost, 25);
  EXPECT_EQ(gasoline.Book, "Core");
  // The lookup uses small letters on purpose: keys match without regard to case. The mod stands in
  // the master file and so carries "Velk" as its book, though that name is not listed among the
  // books in use.
  const ModClass& mod = **catalogue.ModCatalogue.Find("acceleration increase");
  EXPECT_EQ(mod.Book, "Velk");
  EXPECT_EQ(mod.Priority, 1);
  EXPECT_EQ(mod.limit, "Accel < AccelMax + 1");
  EXPECT_EQ(mod.expr, "Accel = Accel + Level;Cost = Cost + 2 * Level");
  EXPECT_EQ(Keys(catalogue.BooksInUse), (std::vector<std::string>{"All", "Core"}));
}

TEST_F(CatalogueLoaderTest, AcceptsLineEndsBlankLinesCommentsAndSkipsUnknownKinds) {
  // A line starting with "1;" is a chassis as well. A small c, a blank before the C and an X make
  // the line an unknown kind, passed over silently. "Split" has eight of its nine numbers on one
  // line and the ninth on the next, so a line end inside a record separates fields just as a comma
  // does.
  folder.WriteRaw("Velk.dat",
                  "# comment\r\n\r\n1;0,\"Bike\",1,1,1,1,1,1,1,-1,1,\"1\",\"1\",0,\"N\",\"\",5\n"
                  "c,0,\"Small c\",1,1,1,1,1,1,1,1,1,\"\",\"\",0,\"\",\"\",1\r\n"
                  " C,0,\"Blank\",1,1,1,1,1,1,1,1,1,\"\",\"\",0,\"\",\"\",1\r\n"
                  "X,0,\"Cross\",1,1,1,1,1,1,1,1,1,\"\",\"\",0,\"\",\"\",1\r\n"
                  "C,0,\"Truck, Heavy\",1,1,1,1,1,1,1,1,1,\"\",\"\",0,\"\",\"\",1\n"
                  "C,0,Split,1,1,1,1,1,1,1,1\n1,\"s\",\"e\",0,\"N\",\"\",7\n"
                  "# trailing comment without line end");
  Load();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(ChassisNames(), (std::vector<std::string>{"Bike", "Truck, Heavy", "Split"}));
  EXPECT_EQ(Chassis("Bike").Pilot, -1);
  EXPECT_EQ(Chassis("Split").Cost, 7);
  EXPECT_EQ(Chassis("Split").Entry, "e");
}

// After a record's last field the reader passes the line's end: nothing left on the
// line is taken for the next line's kind character.
TEST_F(CatalogueLoaderTest, FieldsBeyondARecordsLastArePassedOverWithItsLine) {
  // The surplus fields are picked to look like records: a 1 or a C left on the line would open a
  // chassis if reading went on from there, and swallow the lines after it.
  folder.Write("Velk.dat",
               "M,0,\"Armour\",1,1,0,\"Lvl\",\"\",\"Armour = Armour + Level\",1\n"
                   "C,0,\"Sedan\",1,1,1,1,1,1,1,1,1,\"\",\"\",0,\"\",\"\",1,2\n"
                   "E,\"Sedan\",\"Gasoline\",1,1,1,1,1,1,1,1,1,1,1,\"M,0,\"\n"
                   "b,\"Spare\",C,0\n"
                   "M,0,\"Plating\",1,1,0,\"\",\"\",\"\",\"x\",\"y\"\n");
  Load();
  EXPECT_TRUE(messages.empty()) << messages.front();
  ASSERT_EQ(ChassisNames(), std::vector<std::string>{"Sedan"});
  EXPECT_EQ(Chassis("Sedan").Cost, 1);
  ASSERT_EQ(Chassis("Sedan").EngineC.Count(), 1);
  EXPECT_EQ(Chassis("Sedan").EngineC.At(1)->Cost, 1);
  EXPECT_EQ(Keys(catalogue.BooksUnused), std::vector<std::string>{"Spare"});
  ASSERT_EQ(catalogue.ModCatalogue.Count(), 2);
  EXPECT_EQ((*catalogue.ModCatalogue.Find("Armour"))->expr, "Armour = Armour + Level");
  EXPECT_EQ((*catalogue.ModCatalogue.Find("Plating"))->expr, "");
}

// Book names compare without regard to case everywhere; so do their files, when no file
// has the exact name.
TEST_F(CatalogueLoaderTest, BookFilesAreFoundWithoutRegardToCase) {
  // The list keeps the spelling of the book line, "EXTRA", although the file is Extra.dat. For
  // "Mixed" two files fit, and the exact name wins, so "Other" must not appear.
  folder.Write("Velk.dat", "B,\"EXTRA\"\nB,\"Mixed\"\n");
  folder.Write("Extra.dat", ChassisLine("Buggy"));
  folder.Write("MIXED.dat", ChassisLine("Other"));
  folder.Write("Mixed.dat", ChassisLine("Exact"));
  Load();
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_EQ(Keys(catalogue.BooksInUse), (std::vector<std::string>{"All", "EXTRA", "Mixed"}));
  EXPECT_EQ(ChassisNames(), (std::vector<std::string>{"Buggy", "Exact"}));
}

// A book line differing from an earlier one only in case reads the file again.
TEST_F(CatalogueLoaderTest, AnEngineOfACaseDifferentBookJoinsItsChassisOnTheSecondReading) {
  // The first reading of Parts.dat stops at Jet, because Buggy is not defined yet. FRAMES then
  // adds Buggy, and reading the file again as PARTS attaches the engine without a new entry in the
  // list.
  folder.Write("Velk.dat", "B,\"parts\"\nB,\"FRAMES\"\nB,\"PARTS\"\n");
  folder.Write("Parts.dat", "E,\"Buggy\",\"Jet\",1,1,1,1,1,1,1,1,1,1,1\n");
  folder.Write("Frames.dat", ChassisLine("Buggy"));
  Load();
  ASSERT_EQ(messages.size(), 1u);
  // The message gives the name of the file on disk, not the spelling of the book line.
  EXPECT_NE(messages[0].find("Error reading Parts.dat, line 1"), std::string::npos) << messages[0];
  EXPECT_EQ(Keys(catalogue.BooksInUse), (std::vector<std::string>{"All", "parts", "FRAMES"}));
  ASSERT_EQ(ChassisNames(), std::vector<std::string>{"Buggy"});
  EXPECT_EQ(Chassis("Buggy").EngineC.Count(), 1);
}

TEST_F(CatalogueLoaderTest, TheFirstDefinitionWinsAndLaterEnginesJoinIt) {
  folder.Write("Velk.dat", "B,\"First\"\nB,\"Second\"\n");
  folder.Write("First.dat", std::string(kSedanChassis) + "\n" + kSedanEngine + "\n");
  // SEDAN and gasoline match earlier names apart from case and are dropped, which the 9s, 99 and
  // 1s would reveal. Diesel is new, so it joins the Sedan from the other book.
  folder.Write("Second.dat",
               "C,0,\"SEDAN\",9,9,9,9,9,9,9,9,9,\"\",\"\",0,\"\",\"\",99\n"
               "E,\"Sedan\",\"gasoline\",1,1,1,1,1,1,1,1,1,1,1\n"
               "E,\"Sedan\",\"Diesel\",90,120,6,10,80,400,3,10,12,80,30\n");
  Load();
  EXPECT_TRUE(messages.empty());
  const ChassisClass& sedan = Chassis("Sedan");
  EXPECT_EQ(sedan.Book, "First");
  EXPECT_EQ(sedan.Cost, 50);
  ASSERT_EQ(sedan.EngineC.Count(), 2);
  EXPECT_EQ(sedan.EngineC.At(1)->Speed, 100);
  EXPECT_EQ(sedan.EngineC.At(2)->EngineName, "Diesel");
  // An engine keeps the book it was read from, even when its chassis came from another.
  EXPECT_EQ(sedan.EngineC.At(2)->Book, "Second");
}

TEST_F(CatalogueLoaderTest, BooksAreReadDepthFirst) {
  // The second naming differs in case and must add neither records nor a list entry. "Last"
  // follows the book lines, so it comes after everything they bring in.
  folder.Write("Velk.dat", "B,\"Outer\"\nB,\"outer\"\nC,0,\"Last\",1,1,1,1,1,1,1,1,1,\"\",\"\",0,\"\",\"\",1\n");
  // The line for Inner stands between A and C, so B has to land between them: a book is read where
  // it is named, not after the current file.
  folder.Write("Outer.dat", "C,0,\"A\",1,1,1,1,1,1,1,1,1,\"\",\"\",0,\"\",\"\",1\nB,\"Inner\"\n"
                            "C,0,\"C\",1,1,1,1,1,1,1,1,1,\"\",\"\",0,\"\",\"\",1\n");
  folder.Write("Inner.dat", "C,0,\"B\",1,1,1,1,1,1,1,1,1,\"\",\"\",0,\"\",\"\",1\n");
  Load();
  EXPECT_EQ(ChassisNames(), (std::vector<std::string>{"A", "B", "C", "Last"}));
  EXPECT_EQ(Keys(catalogue.BooksInUse), (std::vector<std::string>{"All", "Outer", "Inner"}));
  EXPECT_EQ(Chassis("Last").Book, "Velk");
}

TEST_F(CatalogueLoaderTest, ABookThatIncludesItselfIsReadOnceAtATime) {
  folder.Write("Velk.dat", "B,\"Loop\"\n");
  // Loop names itself and Other names both Loop and the master, all still being read at that
  // moment. Such lines are passed over without a message, and Loop goes on to its chassis A.
  folder.Write("Loop.dat", "B,\"Loop\"\nB,\"Other\"\nC,0,\"A\",1,1,1,1,1,1,1,1,1,\"\",\"\",0,\"\",\"\",1\n");
  folder.Write("Other.dat", "B,\"Loop\"\nB,\"Velk\"\n");
  Load();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(ChassisNames(), std::vector<std::string>{"A"});
  EXPECT_EQ(Keys(catalogue.BooksInUse), (std::vector<std::string>{"All", "Loop", "Other"}));
}

// Turns each report into one string, such as "Velk.dat:4 Sedan dropped", so a test can compare the
// whole course of a load, including records that never reached the catalogue.
class RecordingListener : public LoadListener {
 public:
  void RecordRead(RecordKind, const std::string& name, const std::string&, const std::filesystem::path& file,
                  int line, bool kept) override {
    reads.push_back(file.filename().string() + ":" + std::to_string(line) + " " + name +
                    (kept ? "" : " dropped"));
  }
  std::vector<std::string> reads;
};

TEST_F(CatalogueLoaderTest, ABookNamedAgainWithNothingAddedSinceItsLastReadingIsNotReadAgain) {
  // Each book names the next one twice: read again at each naming, the thirty books
  // would be read a billion times. The second naming comes after nothing was added.
  folder.Write("Velk.dat", "B,\"Book0\"\n");
  // Book0 adds C0 and names Book1 twice. When the second naming is reached, nothing has been added
  // since Book1 was finished, so it is skipped, and the same holds at each level below.
  for (int i = 0; i < 30; ++i) {
    const std::string next = "Book" + std::to_string(i + 1);
    folder.Write("Book" + std::to_string(i) + ".dat",
                 ChassisLine("C" + std::to_string(i)) + "B,\"" + next + "\"\nB,\"" + next + "\"\n");
  }
  // The listener is the loader's third argument, so this test builds the loader itself instead of
  // calling Load.
  RecordingListener listener;
  catalogue.ProgramFolder = folder.Path();
  CatalogueLoader(
      catalogue, [this](const std::string& text) { messages.push_back(text); }, &listener)
      .LoadCatalogue(kMasterBook);
  // Each file holds one chassis, so the number of reports is the number of files read. A repeated
  // reading would count here even though its records are dropped.
  EXPECT_EQ(listener.reads.size(), 30u);
  EXPECT_EQ(catalogue.BooksInUse.Count(), 32);  // "All", Book0 to Book29, and Book30 without a file
  EXPECT_TRUE(messages.empty());
}

TEST_F(CatalogueLoaderTest, ABookNamedAgainAfterAnotherBookAddedRecordsIsReadAgain) {
  // A's engine names a chassis that only B defines: the first reading of A stops there
  // with its message, the second one adds the engine and every record after it.
  folder.Write("Velk.dat", "B,\"A\"\nB,\"B\"\nB,\"A\"\n");
  folder.Write("A.dat", ChassisLine("Own") + "E,\"X\",\"Turbo\",1,1,1,1,1,1,1,1,1,1,1\n" + ChassisLine("After") +
                            "M,1,\"Spoiler\",1,1,0,\"\",\"\",\"\"\n");
  folder.Write("B.dat", ChassisLine("X"));
  RecordingListener listener;
  catalogue.ProgramFolder = folder.Path();
  CatalogueLoader(
      catalogue, [this](const std::string& text) { messages.push_back(text); }, &listener)
      .LoadCatalogue(kMasterBook);
  // A is read twice but complains once, since X exists by the second reading.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0],
            "Error reading A.dat, line 2: the engine 'Turbo' names the chassis 'X', which is not defined before it");
  ASSERT_EQ(Chassis("X").EngineC.Count(), 1);
  EXPECT_EQ(Chassis("X").EngineC.At(1)->EngineName, "Turbo");
  EXPECT_EQ(ChassisNames(), (std::vector<std::string>{"Own", "X", "After"}));
  EXPECT_NE(catalogue.ModCatalogue.Find("Spoiler"), nullptr);
  EXPECT_EQ(Keys(catalogue.BooksInUse), (std::vector<std::string>{"All", "A", "B"}));
  // The second reading meets its first records again and keeps the first of each.
  EXPECT_EQ(listener.reads, (std::vector<std::string>{"A.dat:1 Own", "B.dat:1 X", "A.dat:1 Own dropped",
                                                      "A.dat:2 Turbo", "A.dat:3 After", "A.dat:4 Spoiler"}));
}

TEST_F(CatalogueLoaderTest, BooksNestedTooDeeplyStopWithAMessageNamingTheBook) {
  // Sixteen thousand books each including the next overflowed the stack.
  constexpr int kChain = 1000;
  folder.Write("Velk.dat", "B,\"Book1\"\n");
  for (int i = 1; i <= kChain; ++i) {
    // The book line comes before the chassis, so a book's own chassis is added after those of the
    // books below it.
    folder.Write("Book" + std::to_string(i) + ".dat",
                 "B,\"Book" + std::to_string(i + 1) + "\"\n" + ChassisLine("C" + std::to_string(i)));
  }
  Load();
  // Refusing Book64 does not stop the books around it: Book63 and the others go on to their own
  // chassis, and no further message appears. With the master as level 1, Book63 is level 64 and
  // Book64 would be level 65.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0],
            "Error reading Book64.dat: books include one another more than 64 deep; Book64.dat is not read.");
  // The master file is the first level: Book1 to Book63 are read, from the innermost out.
  ASSERT_EQ(catalogue.ChassisCatalogue.Count(), 63);
  EXPECT_EQ(catalogue.ChassisCatalogue.At(1)->ChassisName, "C63");
}

TEST_F(CatalogueLoaderTest, OnlyRegularFilesAreReadAsBooks) {
  // A folder, a pipe and a link to an endless device must each be refused. Opening a pipe nobody
  // writes to would block, and /dev/zero never comes to an end.
  std::filesystem::create_directory(folder.Path() / "Folder.dat");
  ASSERT_EQ(mkfifo((folder.Path() / "Pipe.dat").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", folder.Path() / "Zero.dat");
  folder.Write("Linked.dat", ChassisLine("Linked"));
  // A link to an ordinary file is still read, so what counts is the target and not the link.
  std::filesystem::create_symlink("Linked.dat", folder.Path() / "Link.dat");
  folder.Write("Velk.dat", "B,\"Folder\"\nB,\"Pipe\"\nB,\"Zero\"\nB,\"Link\"\n");
  Load();
  ASSERT_EQ(messages.size(), 3u);
  for (const std::string& message : messages) {
    EXPECT_NE(message.find("it is not a regular file"), std::string::npos) << message;
  }
  EXPECT_EQ(ChassisNames(), std::vector<std::string>{"Linked"});
}

TEST_F(CatalogueLoaderTest, ABookLargerThanTheLimitIsNotRead) {
  folder.Write("Velk.dat", "B,\"Huge\"\n");
  // The file starts with a good record and is then stretched to one byte over the limit. If the
  // size were not checked first, "Huge" could turn up in the catalogue.
  folder.Write("Huge.dat", ChassisLine("Huge"));
  // Sparse: no test machine writes a quarter gigabyte for this.
  std::filesystem::resize_file(folder.Path() / "Huge.dat", kMaxFileBytes + 1);
  Load();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("it is larger than 256 MB"), std::string::npos) << messages[0];
  EXPECT_TRUE(catalogue.ChassisCatalogue.Empty());
}

TEST_F(CatalogueLoaderTest, FailuresStopOnlyTheirOwnBookAndNameFileAndLine) {
  const struct {
    const char* book;
    const char* expected_in_message;
  } cases[] = {
      {"C,0,\"A\",1,1,1,1,1,1,1,1,1,\"\",\"\",0,\"\",\"\",1\nE,\"Later\",\"Jet\",1,1,1,1,1,1,1,1,1,1,1\n"
       "C,0,\"Later\",1,1,1,1,1,1,1,1,1,\"\",\"\",0,\"\",\"\",1\n",
       "Broken.dat, line 2: the engine 'Jet' names the chassis 'Later'"},
      {"C,0,\"A\",1,1,1,1,1,1,1,1,1,\"\",\"\",0,\"\",\"\",1\n"
       "C,0,\"Later\",40000,1,1,1,1,1,1,1,1,\"\",\"\",0,\"\",\"\",1\n",
       "Broken.dat, line 2: overflow: '40000' does not fit a 16-bit number (Handling, chassis field 3)"},
      {"C,0,\"A\",1,1,1,1,1,1,1,1,1,\"\",\"\",0,\"\",\"\",1\nC,0,\"Later\",1,1\n",
       "Broken.dat, line 2: the file ends in the middle of a record"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected_in_message);
    // Load appends to the list, so the message of the previous case has to go before the count is
    // checked.
    messages.clear();
    folder.Write("Velk.dat", "B,\"Broken\"\nC,0,\"After\",1,1,1,1,1,1,1,1,1,\"\",\"\",0,\"\",\"\",1\n");
    folder.Write("Broken.dat", c.book);
    Load();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(c.expected_in_message), std::string::npos) << messages[0];
    // A was read before the fault and stays, "Later" is lost with the rest of its book, and the
    // master file goes on to "After".
    EXPECT_EQ(ChassisNames(), (std::vector<std::string>{"A", "After"}));
  }
}

TEST_F(CatalogueLoaderTest, LettersInANumberFieldReadAsZeroWithoutAMessage) {
  // The chassis line ends in a comma, so its cost is an empty field and reads as 0. That empty
  // field must count, or the E of the next line would be taken for the cost.
  folder.Write("Velk.dat", "C,0,\"A\",fast,1,1,1,1,1,1,1,1,\"\",\"\",0,\"\",\"\",\n"
                           "E,\"A\",\"Jet\",1,1,1,1,1,1,1,x.5,1,1,1\n");
  Load();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(Chassis("A").Handling, 0);
  EXPECT_EQ(Chassis("A").Cost, 0);
  EXPECT_EQ(Chassis("A").EngineC.At(1)->Economy, 0);
}

TEST_F(CatalogueLoaderTest, NumbersTooSmallForTheirFieldReadAsZeroWithoutAMessage) {
  // 1e-400 is below the smallest double, and a conversion may report it as out of range just like
  // a number that is too large. The loader has to tell the two apart: tiny values become 0, while
  // 40000 in the test of failures stops the book.
  folder.Write("Velk.dat",
               "C,0,\"A\",1e-400,1,1,1,1,1,1,1,1,\"\",\"\",0,\"\",\"\",1\n"
               "E,\"A\",\"Jet\",1,1,1,1,-1e-999,1,1,1e-400,1e-50,1,1\n");
  Load();
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_EQ(Chassis("A").Handling, 0);
  const EngineClass& jet = *Chassis("A").EngineC.At(1);
  EXPECT_EQ(jet.Load, 0);
  EXPECT_EQ(jet.Economy, 0);
  EXPECT_EQ(jet.EconomyMax, 0);  // below the smallest float, above the smallest double
}

TEST_F(CatalogueLoaderTest, BookNamesThatWouldLeaveTheFolderAreNotRead) {
  test::TestFolder outside;
  outside.Write("Secret.dat", "C,0,\"Secret\",1,1,1,1,1,1,1,1,1,\"\",\"\",0,\"\",\"\",1\n");
  // This path leads to a file that exists, provided both test folders share a parent, so a loader
  // that followed it would really find the Secret chassis.
  const std::string escape = "../" + outside.Path().filename().string() + "/Secret";
  // The names cover a relative climb, an absolute path, a backslash, a drive colon, a control
  // character and the two folder names. In "Bad\x01Name" the escape ends after 01, as N is not a
  // hex digit.
  for (const std::string& name : {escape, outside.Path().string() + "/Secret", std::string("sub\\Secret"),
                                  std::string("C:Secret"), std::string("Bad\x01Name"), std::string(".."),
                                  std::string(".")}) {
    SCOPED_TRACE(name);
    messages.clear();
    folder.Write("Velk.dat", "B,\"" + name + "\"\n");
    Load();
    EXPECT_TRUE(catalogue.ChassisCatalogue.Empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("is not a file name in the program folder"), std::string::npos);
  }
}

// Two dots are no separator: only "." and ".." themselves name folders.
TEST_F(CatalogueLoaderTest, ANameWithTwoDotsInsideIsAnOrdinaryFileName) {
  folder.Write("Velk.dat", "B,\"Vol..2\"\nB,\"..Dots..\"\n");
  folder.Write("Vol..2.dat", ChassisLine("Second"));
  // Three dots in a row are right here: the name ends in two, and ".dat" brings the third.
  folder.Write("..Dots...dat", ChassisLine("Dotted"));
  Load();
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_EQ(ChassisNames(), (std::vector<std::string>{"Second", "Dotted"}));
}

TEST_F(CatalogueLoaderTest, TellsAListenerWhereEachRecordStoodAndWhichWereDropped) {
  folder.Write("Velk.dat", std::string("# head\n") + kSedanChassis + "\n\n" + kSedanChassis + "\n" + kSedanEngine + "\n");
  RecordingListener listener;
  catalogue.ProgramFolder = folder.Path();
  CatalogueLoader(catalogue, [this](const std::string& text) { messages.push_back(text); }, &listener)
      .LoadCatalogue(kMasterBook);
  EXPECT_EQ(listener.reads,
            (std::vector<std::string>{"Velk.dat:2 Sedan", "Velk.dat:4 Sedan dropped", "Velk.dat:5 Gasoline"}));
}

}  // namespace
}  // namespace velk

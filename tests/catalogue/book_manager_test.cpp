#include "catalogue/book_manager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/test_folder.h"

namespace velk {
namespace {

using test::TestFolder;
using test::WithCrLf;
using Rows = std::vector<std::string>;

// The book manager as the main window opens it: on the catalogue as the last loading
// left it.
class BookManagerTest : public ::testing::Test {
 protected:
  void LoadCatalogue() {
    catalogue.ProgramFolder = folder.Path();
    CatalogueLoader(catalogue, Record()).LoadCatalogue(kMasterBook);
  }
  BookManager& OpenManager() {
    LoadCatalogue();
    manager = std::make_unique<BookManager>(catalogue, Record());
    manager->Open();
    return *manager;
  }
  // The loader's and the book manager's messages, in the order shown.
  ShowMessage Record() {
    return [this](const std::string& text) { messages.push_back(text); };
  }
  Rows Keys(const KeyedCollection<std::string>& books) {
    Rows keys;
    for (const auto& entry : books) keys.push_back(entry.key);
    return keys;
  }
  void WriteBooks(const Rows& names) {
    for (const std::string& name : names) folder.Write(name + ".dat", "# " + name + "\n");
  }

  TestFolder folder;
  Catalogue catalogue;
  std::unique_ptr<BookManager> manager;
  std::vector<std::string> messages;
};

TEST_F(BookManagerTest, RegistersANewBookFileWithItsFirstLineAsAComment) {
  folder.Write("Velk.dat", "# master\nB,\"Core\"\n");
  WriteBooks({"Core"});
  folder.Write("Extra.dat", "# Extra: boats and more\nM,1,\"Oars\",1,1,0,\"\",\"\",\"\"\n");
  BookManager& books = OpenManager();
  EXPECT_EQ(folder.Read("Velk.dat"),
            WithCrLf("# master\nB,\"Core\"\n\n## Extra: boats and more\nb,\"Extra\"\n"));
  EXPECT_EQ(books.UnusedRows(), Rows{"Extra"});
  EXPECT_EQ(books.UsedRows(), Rows{"Core"});
  EXPECT_TRUE(messages.empty());
}

TEST_F(BookManagerTest, RegisteringPutsANewMasterFileInPlaceWhole) {
  folder.Write("Velk.dat", "# master\nB,\"Core\"\n");
  WriteBooks({"Core", "Extra"});
  struct stat before {};
  ASSERT_EQ(stat((folder.Path() / "Velk.dat").c_str(), &before), 0);
  OpenManager();
  struct stat after {};
  ASSERT_EQ(stat((folder.Path() / "Velk.dat").c_str(), &after), 0);
  // Another file took the old one's place: the old one was never written into.
  EXPECT_NE(after.st_ino, before.st_ino);
  EXPECT_EQ(folder.Read("Velk.dat"), WithCrLf("# master\nB,\"Core\"\n\n## Extra\nb,\"Extra\"\n"));
}

TEST_F(BookManagerTest, TheFirstLineOfABookEndsAtItsFirstLineEnd) {
  const struct {
    const char* bytes;
    const char* comment;
  } cases[] = {
      {"no line end at all", "#no line end at all"},
      {"", "#"},
      {"first\r\nsecond\r\n", "#first"},
      {"bare feed\nsecond", "#bare feed"},
      {"bare return\rsecond", "#bare return"},
  };
  for (const auto& c : cases) {
    TestFolder case_folder;
    case_folder.WriteRaw("Extra.dat", c.bytes);
    catalogue = Catalogue{};
    catalogue.ProgramFolder = case_folder.Path();
    BookManager(catalogue, Record()).Open();
    EXPECT_EQ(case_folder.Read("Velk.dat"), WithCrLf("\n" + std::string(c.comment) + "\nb,\"Extra\"\n"))
        << c.bytes;
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(BookManagerTest, ASecondOpeningAfterTheReloadAppendsNothing) {
  folder.Write("Velk.dat", "B,\"Core\"");  // the last line without its line end
  WriteBooks({"Core", "Extra", "More"});
  OpenManager();
  const std::string after_first = folder.Read("Velk.dat");
  EXPECT_EQ(after_first, "B,\"Core\"" + WithCrLf("\n## Extra\nb,\"Extra\"\n\n## More\nb,\"More\"\n"));
  BookManager& again = OpenManager();
  EXPECT_EQ(folder.Read("Velk.dat"), after_first);
  EXPECT_EQ(again.UnusedRows(), (Rows{"Extra", "More"}));
}

TEST_F(BookManagerTest, KnownBooksAndTheMasterFileItselfAreNotRegistered) {
  // "core" is known by another letter case; "Velk.dat" is the master file; "Velk2.dat"
  // and "Notes.txt" are not named like a book of another name.
  folder.Write("Velk.dat", "B,\"Core\"\nb,\"Spare\"\n");
  WriteBooks({"core", "Spare", "Velk2"});
  folder.Write("Notes.txt", "not a book\n");
  std::filesystem::create_directory(folder.Path() / "Folder.dat");
  OpenManager();
  EXPECT_EQ(folder.Read("Velk.dat"), WithCrLf("B,\"Core\"\nb,\"Spare\"\n\n## Velk2\nb,\"Velk2\"\n"));
}

TEST_F(BookManagerTest, FileNamesThatCannotStandInABookLineAreLeftOut) {
  WriteBooks({"Good", "Tab\there", "Say\"what\""});
  BookManager& books = OpenManager();
  EXPECT_EQ(folder.Read("Velk.dat"), WithCrLf("\n## Good\nb,\"Good\"\n"));
  EXPECT_EQ(books.UnusedRows(), Rows{"Good"});
}

TEST_F(BookManagerTest, AMissingMasterFileIsCreatedAndListsTheNewBooksAsUnused) {
  WriteBooks({"Alpha"});
  BookManager& books = OpenManager();
  EXPECT_TRUE(folder.Exists("Velk.dat"));
  EXPECT_EQ(books.UnusedRows(), Rows{"Alpha"});
  EXPECT_TRUE(books.UsedRows().empty());

  TestFolder empty;
  catalogue = Catalogue{};
  catalogue.ProgramFolder = empty.Path();
  BookManager(catalogue, Record()).Open();
  EXPECT_EQ(empty.Read("Velk.dat"), "");
  EXPECT_TRUE(messages.empty());
}

TEST_F(BookManagerTest, ABookFileThatCannotBeReadIsReportedAndTheOthersAreRegistered) {
  // The superuser reads every file whatever its rights, so the unreadable book is a
  // link to a file that no one can read from its start.
  if (!std::filesystem::exists("/proc/self/mem")) GTEST_SKIP() << "no unreadable file on this system";
  std::filesystem::create_symlink("/proc/self/mem", folder.Path() / "Broken.dat");
  WriteBooks({"After", "Before"});
  BookManager& books = OpenManager();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("Broken"), std::string::npos) << messages[0];
  EXPECT_EQ(folder.Read("Velk.dat"), WithCrLf("\n## After\nb,\"After\"\n\n## Before\nb,\"Before\"\n"));
  EXPECT_EQ(books.UnusedRows(), (Rows{"After", "Before"}));
}

TEST_F(BookManagerTest, ListsHoldBooksWhoseFilesExistSortedWithoutRegardToCase) {
  folder.Write("Velk.dat",
               "# books\nB,\"zulu\"\n0,\"Alpha\"\nB,\"Missing\"\nb,\"delta\"\nb,\"Charlie\"\nb,\"Gone\"\n"
               "C,0,\"Sedan\",4,8,2,0,6,30,0,0,0,\"\",\"\",0,\"N\",\"\",50\n"
               "B;\"Bravo\"\nb,\"ALPHA\"\nB,\"zulu\"\nX,\"Echo\"\n");
  WriteBooks({"zulu", "Alpha", "delta", "Charlie", "Bravo", "Echo"});
  BookManager& books = OpenManager();
  // A book named in use and unused is in use, as loading takes it; each is listed once.
  // "X" starts no book line, so Echo's file is new to the catalogue and registered.
  EXPECT_EQ(books.UsedRows(), (Rows{"Alpha", "Bravo", "zulu"}));
  EXPECT_EQ(books.UnusedRows(), (Rows{"Charlie", "delta", "Echo"}));
}

// A book line reads its file without regard to case, so the lists show it as well; its
// file is known and not registered again.
TEST_F(BookManagerTest, ListsBooksWhoseFilesDifferOnlyInCase) {
  folder.Write("Velk.dat", "B,\"EXTRA\"\nb,\"spare\"\n");
  WriteBooks({"Extra", "Spare"});
  BookManager& books = OpenManager();
  EXPECT_EQ(books.UsedRows(), Rows{"EXTRA"});
  EXPECT_EQ(books.UnusedRows(), Rows{"spare"});
  EXPECT_EQ(folder.Read("Velk.dat"), WithCrLf("B,\"EXTRA\"\nb,\"spare\"\n"));
}

TEST_F(BookManagerTest, MovingARowKeepsBothListsSortedAndSelectsTheLastRow) {
  folder.Write("Velk.dat", "B,\"Bravo\"\nb,\"alpha\"\nb,\"Charlie\"\nb,\"zulu\"\n");
  WriteBooks({"alpha", "Bravo", "Charlie", "zulu"});
  BookManager& books = OpenManager();
  books.SelectUnused(1);  // Charlie
  books.AddSelected();
  EXPECT_EQ(books.UsedRows(), (Rows{"Bravo", "Charlie"}));
  EXPECT_EQ(books.UnusedRows(), (Rows{"alpha", "zulu"}));
  EXPECT_EQ(books.SelectedUsed(), 1);
  EXPECT_EQ(books.SelectedUnused(), -1);

  books.SelectUnused(0);
  books.AddSelected();
  EXPECT_EQ(books.UsedRows(), (Rows{"alpha", "Bravo", "Charlie"}));
  EXPECT_EQ(books.SelectedUsed(), 2);  // the last row, not the moved one

  books.SelectUsed(1);
  books.RemoveSelected();
  EXPECT_EQ(books.UsedRows(), (Rows{"alpha", "Charlie"}));
  EXPECT_EQ(books.UnusedRows(), (Rows{"Bravo", "zulu"}));
  EXPECT_EQ(books.SelectedUnused(), 1);
  EXPECT_EQ(books.SelectedUsed(), -1);
}

TEST_F(BookManagerTest, WithoutASelectedRowNothingMoves) {
  folder.Write("Velk.dat", "B,\"Bravo\"\nb,\"Alpha\"\n");
  WriteBooks({"Alpha", "Bravo"});
  BookManager& books = OpenManager();
  for (int selected : {-1, 1, 7}) {
    books.SelectUnused(selected);
    books.SelectUsed(selected);
    books.AddSelected();
    books.RemoveSelected();
    EXPECT_EQ(books.UnusedRows(), Rows{"Alpha"}) << selected;
    EXPECT_EQ(books.UsedRows(), Rows{"Bravo"}) << selected;
  }

  TestFolder empty;
  catalogue = Catalogue{};
  catalogue.ProgramFolder = empty.Path();
  BookManager nothing(catalogue, [](const std::string&) {});
  nothing.Open();
  nothing.SelectUnused(0);
  nothing.AddSelected();
  nothing.RemoveSelected();
  EXPECT_TRUE(nothing.UsedRows().empty());
  EXPECT_TRUE(nothing.UnusedRows().empty());
}

TEST_F(BookManagerTest, OkRewritesOnlyTheKindCharactersOfBookLines) {
  const std::string master =
      "# The master file, with records and book lines of every shape\r\n"
      "B,\"Core\"\r\n"
      "0,\"Waterways\"\r\n"
      "b,\"Skyways\"\r\n"
      "B,\"Missing\"\r\n"
      "B, \"Core\"\r\n"
      "b;\"Core\"\r\n"
      "bogus line\r\n"
      "C,0,\"Sedan\",4,8,2,0,6,30,0,0,0,\"\",\"\",0,\"N\",\"\",50\r\n"
      "M,0,\"Boost\",1,0,0,\"\",\"\",\"\"\n"
      "\r\n"
      "b,\"Skyways\" trailing words\r\n"
      "B,\"Core\"\r\n"
      "B,\"Skyways";
  folder.WriteRaw("Velk.dat", master);
  WriteBooks({"Core", "Waterways", "Skyways"});
  BookManager& books = OpenManager();
  const std::string opened = folder.Read("Velk.dat");
  ASSERT_EQ(opened, master) << "nothing new to register";
  EXPECT_EQ(books.UsedRows(), (Rows{"Core", "Skyways", "Waterways"}));
  // The books stay as they were listed: only the shapes that name no book in use change.
  books.Ok();
  EXPECT_EQ(folder.Read("Velk.dat"),
            "# The master file, with records and book lines of every shape\r\n"
            "B,\"Core\"\r\n"
            "B,\"Waterways\"\r\n"
            "B,\"Skyways\"\r\n"
            "b,\"Missing\"\r\n"
            "b, \"Core\"\r\n"
            "B;\"Core\"\r\n"
            "bogus line\r\n"
            "C,0,\"Sedan\",4,8,2,0,6,30,0,0,0,\"\",\"\",0,\"N\",\"\",50\r\n"
            "M,0,\"Boost\",1,0,0,\"\",\"\",\"\"\n"
            "\r\n"
            "B,\"Skyways\" trailing words\r\n"
            "B,\"Core\"\r\n"
            "B,\"Skyways");
  EXPECT_EQ(Keys(catalogue.BooksInUse), (Rows{"Core", "Skyways", "Waterways"}));
  EXPECT_TRUE(catalogue.BooksUnused.Empty());
  EXPECT_TRUE(messages.empty());
}

// The lists show what the loader read, whatever the line ends and quotes make of the
// master file; a second opening after the reload then has nothing left to register.
TEST_F(BookManagerTest, ListsTheBooksAsTheLoaderReadsTheMasterFile) {
  const struct {
    const char* master;
    Rows used;
    Rows unused;
    bool loader_message;
  } cases[] = {
      {"B,\"Core\"\rB,\"Skyways\"\rb,\"Waterways\"\r", {"Core", "Skyways"}, {"Waterways"}, false},
      // The unclosed quote takes the next line into its name, which is no book; both
      // books are then registered as new.
      {"B,\"Core\"\r\nB,\"Waterways\r\nB,\"Skyways\"\r\n", {"Core"}, {"Skyways", "Waterways"}, true},
      // At the end of the file it would take in the registrations as well.
      {"B,\"Core\"\r\nB,\"Waterways\r\nb,\"Skyways\r\n", {"Core"}, {"Skyways", "Waterways"}, true},
  };
  for (const auto& c : cases) {
    TestFolder case_folder;
    case_folder.WriteRaw("Velk.dat", c.master);
    for (const char* name : {"Core", "Skyways", "Waterways"})
      case_folder.Write(std::string(name) + ".dat", "#\n");
    messages.clear();
    catalogue = Catalogue{};
    catalogue.ProgramFolder = case_folder.Path();
    CatalogueLoader(catalogue, Record()).LoadCatalogue(kMasterBook);
    EXPECT_EQ(!messages.empty(), c.loader_message) << c.master;
    BookManager books(catalogue, Record());
    books.Open();
    EXPECT_EQ(books.UsedRows(), c.used) << c.master;
    EXPECT_EQ(books.UnusedRows(), c.unused) << c.master;

    const std::string registered = case_folder.Read("Velk.dat");
    CatalogueLoader(catalogue, Record()).LoadCatalogue(kMasterBook);
    BookManager(catalogue, Record()).Open();
    EXPECT_EQ(case_folder.Read("Velk.dat"), registered) << c.master;
  }
}

TEST_F(BookManagerTest, OkMarksOnlyTheBookLinesThatTheLoaderSees) {
  // The name of the unclosed line, read by position, stops at its line end.
  folder.WriteRaw("Velk.dat", "B,\"Core\"\r\n0,\"Skyways\r\nB,\"Hidden\"\r\n");
  WriteBooks({"Core", "Skyways"});
  BookManager& books = OpenManager();
  books.Ok();
  EXPECT_EQ(folder.Read("Velk.dat").substr(0, 34), "B,\"Core\"\r\nb,\"Skyways\r\nB,\"Hidden\"\r\n");
}

TEST_F(BookManagerTest, OkRecordsTheMovedBooksAndTheNextLoadingFollowsThem) {
  folder.Write("Velk.dat", "# master\nB,\"Core\"\nb,\"Extra\"\n");
  WriteBooks({"Core", "Extra"});
  BookManager& books = OpenManager();
  books.SelectUnused(0);
  books.AddSelected();
  books.SelectUsed(0);
  books.RemoveSelected();
  books.Ok();
  EXPECT_EQ(folder.Read("Velk.dat"), WithCrLf("# master\nb,\"Core\"\nB,\"Extra\"\n"));
  LoadCatalogue();
  EXPECT_EQ(Keys(catalogue.BooksInUse), (Rows{"All", "Extra"}));
  EXPECT_EQ(Keys(catalogue.BooksUnused), Rows{"Core"});
}

TEST_F(BookManagerTest, CancelKeepsTheRegistrationButRecordsNoMove) {
  folder.Write("Velk.dat", "B,\"Core\"\n");
  WriteBooks({"Core", "Extra"});
  BookManager& books = OpenManager();
  const std::string registered = folder.Read("Velk.dat");
  books.SelectUsed(0);
  books.RemoveSelected();
  // Cancel closes the dialog without calling Ok.
  manager.reset();
  EXPECT_EQ(folder.Read("Velk.dat"), registered);
  EXPECT_EQ(registered, WithCrLf("B,\"Core\"\n\n## Extra\nb,\"Extra\"\n"));
}

TEST_F(BookManagerTest, OkLeavesNoOtherFileBehind) {
  folder.Write("Velk.dat", "0,\"Core\"\n");
  WriteBooks({"Core"});
  OpenManager().Ok();
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    files.push_back(entry.path().filename().string());
  }
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (Rows{"Core.dat", "Velk.dat"}));
  EXPECT_EQ(folder.Read("Velk.dat"), WithCrLf("B,\"Core\"\n"));
}

TEST(ReadBookLines, ReadsTheNameFieldOfEachBookLineInFileOrder) {
  const struct {
    const char* master;
    std::vector<std::pair<bool, std::string>> lines;
  } cases[] = {
      {"B,\"Core\"\r\nb,\"Spare\"\r\n0,\"Old\"", {{true, "Core"}, {false, "Spare"}, {true, "Old"}}},
      {"B, \"Blank\"\nb;Unquoted\n", {{true, "Blank"}, {false, "Unquoted"}}},
      // As the loader reads it: the open quote runs to the next one.
      {"B,\"Open\r\nb,\"Next\"\n", {{true, "Open\r\nb,"}}},
      {"B,\"Core\"\rb,\"Spare\"\r", {{true, "Core"}, {false, "Spare"}}},
      // A record short of fields takes them from the next line, book line or not.
      {"C,0,\"A\",1,1,1,1,1,1,1,1,1,\"\",\"\",0,\"\",\"\"\nB,\"Taken\"\nb,\"Next\"\n", {{false, "Next"}}},
      {"# B,\"Comment\"\nC,\"x\"\nB\nB,\n", {}},
      // After its one field the line is passed over to its end.
      {"B,\"Core\",b,\"Hidden\"\nb,\"Spare\",\"x\"\n0,\"Old\"", {{true, "Core"}, {false, "Spare"}, {true, "Old"}}},
  };
  for (const auto& c : cases) {
    std::vector<std::pair<bool, std::string>> read;
    for (const BookLine& line : ReadBookLines(c.master)) read.emplace_back(line.in_use, line.name);
    EXPECT_EQ(read, c.lines) << c.master;
  }
}

}  // namespace
}  // namespace velk

#include "catalogue/program_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "support/test_folder.h"

namespace velk {
namespace {

namespace fs = std::filesystem;
using test::TestFolder;
using Files = std::map<std::string, std::string>;

// An installed tree: root/bin for the executables, root/share/velk for the installed
// catalogue, and a user's data folder that does not exist yet.
class ProgramFolderTest : public ::testing::Test {
 protected:
  ProgramFolderTest() {
    fs::create_directories(root.Path() / "bin");
    fs::create_directories(root.Path() / "share" / "velk");
    Install({{"Velk.dat", "B,\"Core\"\r\n"}, {"Core.dat", "C,core\r\n"}, {"Template.htm", "#VName#\r\n"}});
  }
  void Install(const Files& files) {
    for (const auto& [name, text] : files) root.WriteRaw("share/velk/" + name, text);
  }
  void WriteUser(const Files& files) {
    fs::create_directories(user);
    for (const auto& [name, text] : files) root.WriteRaw("home/velk/" + name, text);
  }
  Files UserFiles() const {
    Files files;
    for (const auto& entry : fs::directory_iterator(user)) {
      files[entry.path().filename().string()] =
          entry.is_symlink() ? "-> " + fs::read_symlink(entry.path()).string()
                             : root.Read("home/velk/" + entry.path().filename().string());
    }
    return files;
  }
  ProgramFolderChoice Choose() { return ChooseProgramFolder(root.Path() / "bin", user); }

  TestFolder root;
  const fs::path user = root.Path() / "home" / "velk";
};

TEST_F(ProgramFolderTest, APortableFolderKeepsItsCatalogueAndTouchesNoUserFolder) {
  root.WriteRaw("bin/Velk.dat", "");
  const ProgramFolderChoice choice = Choose();
  EXPECT_EQ(choice.folder, root.Path() / "bin");
  EXPECT_TRUE(choice.problems.empty());
  EXPECT_FALSE(fs::exists(user));
}

TEST_F(ProgramFolderTest, TheFirstStartFillsTheUserFolderFromTheInstalledCopy) {
  const ProgramFolderChoice choice = Choose();
  EXPECT_EQ(choice.folder, user);
  EXPECT_TRUE(choice.problems.empty());
  EXPECT_EQ(
      UserFiles(),
      (Files{{"Velk.dat", "B,\"Core\"\r\n"}, {"Core.dat", "C,core\r\n"}, {"Template.htm", "#VName#\r\n"}}));
}

TEST_F(ProgramFolderTest, TheUsersCopiesAreTheirsToChangeThoughTheInstalledOnesAreNot) {
  for (const char* name : {"Velk.dat", "Core.dat"}) {
    fs::permissions(root.Path() / "share" / "velk" / name, fs::perms::owner_read | fs::perms::group_read);
  }
  Choose();
  for (const char* name : {"Velk.dat", "Core.dat"}) {
    EXPECT_EQ(fs::status(user / name).permissions() & fs::perms::owner_write, fs::perms::owner_write) << name;
  }
}

TEST_F(ProgramFolderTest, LaterStartsOverwriteNothingAndBringEveryMissingFile) {
  WriteUser({{"Velk.dat", "B,\"Core\"\r\nB,\"Mine\"\r\n"},
             {"Core.dat", "C,edited\r\n"},
             {"Mine.dat", "C,mine\r\n"}});
  Install({{"Extra.dat", "C,extra\r\n"}, {"Notes.txt", "new\r\n"}});
  const ProgramFolderChoice choice = Choose();
  EXPECT_EQ(choice.folder, user);
  EXPECT_TRUE(choice.problems.empty());
  // The user's own edits stay; without the template, export, sheet and PDF could never
  // work, so it comes back with every other file the folder lacks.
  EXPECT_EQ(UserFiles(), (Files{{"Velk.dat", "B,\"Core\"\r\nB,\"Mine\"\r\n"},
                                {"Core.dat", "C,edited\r\n"},
                                {"Mine.dat", "C,mine\r\n"},
                                {"Extra.dat", "C,extra\r\n"},
                                {"Notes.txt", "new\r\n"},
                                {"Template.htm", "#VName#\r\n"}}));
}

TEST_F(ProgramFolderTest, AFirstStartCutShortIsCompletedWithoutOverwriting) {
  WriteUser({{"Core.dat", "C,half\r\n"}});
  Choose();
  EXPECT_EQ(
      UserFiles(),
      (Files{{"Velk.dat", "B,\"Core\"\r\n"}, {"Core.dat", "C,half\r\n"}, {"Template.htm", "#VName#\r\n"}}));
}

// A start cut short (killed, or a full disk) leaves a copy under its temporary name,
// never a file cut off under the book's own name; the next start copies the book again
// and clears away what was left, but not the copy of a start that runs at this moment.
TEST_F(ProgramFolderTest, TheCopiesOfAStartCutShortAreFinished) {
  WriteUser({{"Core.dat.4242.copying", "C,co"}, {"Velk.dat.77.copying", "B,"}});
  fs::last_write_time(user / "Core.dat.4242.copying",
                      fs::file_time_type::clock::now() - std::chrono::hours(2));
  const ProgramFolderChoice choice = Choose();
  EXPECT_TRUE(choice.problems.empty());
  EXPECT_EQ(UserFiles(), (Files{{"Velk.dat", "B,\"Core\"\r\n"},
                                {"Core.dat", "C,core\r\n"},
                                {"Template.htm", "#VName#\r\n"},
                                {"Velk.dat.77.copying", "B,"}}));
}

// Two first starts at once, each with the other's files appearing while it copies: both
// end with the whole folder and neither has anything to report.
TEST_F(ProgramFolderTest, StartsAtOnceBothEndWithTheWholeFolderAndNoProblem) {
  Files installed{
      {"Velk.dat", "B,\"Core\"\r\n"}, {"Core.dat", "C,core\r\n"}, {"Template.htm", "#VName#\r\n"}};
  for (int i = 0; i < 200; ++i) installed["Book" + std::to_string(i) + ".dat"] = std::string(20000, 'x');
  Install(installed);
  for (int round = 0; round < 10; ++round) {
    fs::remove_all(user);
    ProgramFolderChoice first;
    ProgramFolderChoice second;
    std::thread other([&] { second = Choose(); });
    first = Choose();
    other.join();
    for (const ProgramFolderChoice* choice : {&first, &second}) {
      EXPECT_TRUE(choice->problems.empty()) << "round " << round << ": " << choice->problems.front();
    }
    EXPECT_EQ(UserFiles(), installed) << "round " << round;
  }
}

TEST_F(ProgramFolderTest, LinksAreNeitherFollowedOutOfTheInstalledCopyNorWrittenThrough) {
  root.WriteRaw("secret.dat", "outside\r\n");
  fs::create_symlink(root.Path() / "secret.dat", root.Path() / "share" / "velk" / "Leak.dat");
  fs::create_symlink(root.Path() / "gone.dat", root.Path() / "share" / "velk" / "Gone.dat");
  fs::create_directories(root.Path() / "share" / "velk" / "Folder.dat");
  fs::create_directories(user);
  // A dangling link where a book would go: copying through it would write elsewhere.
  fs::create_symlink(root.Path() / "elsewhere.dat", user / "Core.dat");
  const ProgramFolderChoice choice = Choose();
  EXPECT_TRUE(choice.problems.empty());
  EXPECT_EQ(UserFiles(), (Files{{"Velk.dat", "B,\"Core\"\r\n"},
                                {"Core.dat", "-> " + (root.Path() / "elsewhere.dat").string()},
                                {"Template.htm", "#VName#\r\n"}}));
  EXPECT_FALSE(fs::exists(root.Path() / "elsewhere.dat"));
}

TEST_F(ProgramFolderTest, AUserFolderThatCannotBeMadeIsReported) {
  root.WriteRaw("home", "a file where the folder should be");
  const ProgramFolderChoice choice = Choose();
  EXPECT_EQ(choice.folder, user);
  ASSERT_EQ(choice.problems.size(), 1u);
  EXPECT_NE(choice.problems[0].find("Cannot create " + user.string()), std::string::npos)
      << choice.problems[0];
}

TEST_F(ProgramFolderTest, WithoutAnInstalledCopyTheUserFolderIsUsedAsItIs) {
  fs::remove_all(root.Path() / "share");
  const ProgramFolderChoice choice = Choose();
  EXPECT_EQ(choice.folder, user);
  EXPECT_TRUE(choice.problems.empty());
  EXPECT_FALSE(fs::exists(user));
}

TEST(UserDataFolderTest, FollowsTheDesktopsDataHome) {
  struct Case {
    const char* xdg_data_home;
    const char* home;
    fs::path expected;
  };
  const Case cases[] = {
      {nullptr, "/home/ann", "/home/ann/.local/share/velk"},
      {"", "/home/ann", "/home/ann/.local/share/velk"},
      {"/data/ann", "/home/ann", "/data/ann/velk"},
      {"relative/share", "/home/ann", "/home/ann/.local/share/velk"},  // only absolute paths count
      {nullptr, nullptr, "/.local/share/velk"},
      {nullptr, "", "/.local/share/velk"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UserDataFolder(c.xdg_data_home, c.home), c.expected)
        << (c.xdg_data_home ? c.xdg_data_home : "(unset)") << ", " << (c.home ? c.home : "(unset)");
  }
}

TEST(InstalledCatalogueFolderTest, StandsBesideTheExecutablesFolder) {
  EXPECT_EQ(InstalledCatalogueFolder("/opt/velk/bin"), fs::path("/opt/velk/share/velk"));
}

}  // namespace
}  // namespace velk

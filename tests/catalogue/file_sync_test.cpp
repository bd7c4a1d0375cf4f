// Waiting for the disk answers for what is really there: a file or folder that cannot be
// synced says so, rather than letting a replace go on as though it were safe.
#include "catalogue/file_sync.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "support/test_folder.h"

namespace velk {
namespace {

using test::TestFolder;
namespace fs = std::filesystem;

TEST(SyncFolder, SyncsAFolderAndNothingElse) {
  TestFolder folder;
  folder.WriteRaw("plain.vlk", "bytes");
  fs::create_directory(folder.Path() / "inner");
  fs::create_symlink("inner", folder.Path() / "link");
  const struct {
    const char* name;
    bool synced;
  } cases[] = {
      {"", true},
      {"inner", true},
      {"link", true},
      {"plain.vlk", false},
      {"missing", false},
  };
  for (const auto& c : cases) EXPECT_EQ(SyncFolder(folder.Path() / c.name), c.synced) << c.name;
}

TEST(SyncFile, SyncsWhatWasWrittenAndRefusesAPipe) {
  TestFolder folder;
  std::FILE* file = std::fopen((folder.Path() / "new.vlk").c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("whole", file);
  EXPECT_TRUE(SyncFile(file));
  std::fclose(file);
  EXPECT_EQ(folder.Read("new.vlk"), "whole");

  // A pipe holds nothing that could reach a disk: the system refuses the sync.
  ASSERT_EQ(mkfifo((folder.Path() / "pipe").c_str(), 0600), 0);
  std::FILE* pipe = std::fopen((folder.Path() / "pipe").c_str(), "w+b");
  ASSERT_NE(pipe, nullptr);
  EXPECT_FALSE(SyncFile(pipe));
  std::fclose(pipe);
}

}  // namespace
}  // namespace velk

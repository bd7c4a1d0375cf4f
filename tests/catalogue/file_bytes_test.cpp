// Whole files read and replaced: only regular files of bounded size are read, and a
// replacement goes to the file behind any links and never over what is no file.
#include "catalogue/file_bytes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "support/test_folder.h"

namespace velk {
namespace {

using test::TestFolder;
namespace fs = std::filesystem;

TEST(ReadFileBytes, ReadsRegularFilesAndRefusesEverythingElse) {
  TestFolder folder;
  folder.WriteRaw("plain.dat", "bytes\r\n");
  fs::create_symlink("plain.dat", folder.Path() / "link.dat");
  fs::create_directory(folder.Path() / "folder.dat");
  ASSERT_EQ(mkfifo((folder.Path() / "pipe.dat").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", folder.Path() / "zero.dat");
  folder.WriteRaw("huge.dat", "");
  fs::resize_file(folder.Path() / "huge.dat", kMaxFileBytes + 1);  // sparse
  const struct {
    const char* name;
    const char* failure;  // empty when the file is read
  } cases[] = {
      {"plain.dat", ""},
      {"link.dat", ""},
      {"missing.dat", "cannot open"},
      {"folder.dat", "it is not a regular file"},
      {"pipe.dat", "it is not a regular file"},
      {"zero.dat", "it is not a regular file"},
      {"huge.dat", "it is larger than 256 MB"},
  };
  for (const auto& c : cases) {
    std::string failure;
    const auto bytes = ReadFileBytes(folder.Path() / c.name, failure);
    if (*c.failure == 0) {
      EXPECT_EQ(bytes, "bytes\r\n") << c.name;
    } else {
      EXPECT_FALSE(bytes) << c.name;
      EXPECT_NE(failure.find(c.failure), std::string::npos) << c.name << ": " << failure;
    }
  }
}

// A book swapped with a pipe while it is read (as a sync tool or an attacker might)
// must give either its bytes or a refusal; a reader that waits on the pipe would wait
// for ever, so the swapper also plays a writer that comes and goes at once, which lets
// such a reader through to an empty read this test sees.
TEST(ReadFileBytes, APipeSwappedInWhileReadingNeverHoldsTheReader) {
  TestFolder folder;
  folder.WriteRaw("book.dat", "bytes\r\n");
  const fs::path book = folder.Path() / "book.dat";
  const fs::path pipe = folder.Path() / "pipe.dat";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  if (renameat2(AT_FDCWD, book.c_str(), AT_FDCWD, pipe.c_str(), RENAME_EXCHANGE) != 0) {
    GTEST_SKIP() << "this file system cannot exchange names";
  }
  std::atomic<bool> reading_done = false;
  std::thread swapper([&] {
    while (!reading_done) {
      renameat2(AT_FDCWD, book.c_str(), AT_FDCWD, pipe.c_str(), RENAME_EXCHANGE);
      for (const fs::path& name : {book, pipe}) {
        const int writer = ::open(name.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) ::close(writer);
      }
    }
  });
  int read = 0;
  int refused = 0;
  int wrong = 0;
  for (int attempt = 0; attempt < 20000; ++attempt) {
    std::string failure;
    const auto bytes = ReadFileBytes(book, failure);
    if (bytes == "bytes\r\n") {
      ++read;
    } else if (!bytes && failure.find("it is not a regular file") != std::string::npos) {
      ++refused;
    } else {
      ++wrong;
    }
  }
  reading_done = true;
  swapper.join();
  EXPECT_EQ(wrong, 0) << read << " read, " << refused << " refused";
}

TEST(ReplaceFileBytes, ReplacesTheFileBehindLinksAndKeepsTheLinks) {
  TestFolder folder;
  TestFolder shared;
  shared.WriteRaw("design.vlk", "old");
  fs::create_symlink(shared.Path() / "design.vlk", folder.Path() / "first.vlk");
  fs::create_symlink("first.vlk", folder.Path() / "second.vlk");
  fs::create_symlink(shared.Path() / "new.vlk", folder.Path() / "dangling.vlk");
  std::string failure;
  ASSERT_TRUE(ReplaceFileBytes(folder.Path() / "second.vlk", "new", failure)) << failure;
  EXPECT_EQ(shared.Read("design.vlk"), "new");
  EXPECT_TRUE(fs::is_symlink(folder.Path() / "first.vlk"));
  EXPECT_TRUE(fs::is_symlink(folder.Path() / "second.vlk"));
  // A link to nothing yet makes the file that it names.
  ASSERT_TRUE(ReplaceFileBytes(folder.Path() / "dangling.vlk", "made", failure)) << failure;
  EXPECT_EQ(shared.Read("new.vlk"), "made");
  EXPECT_TRUE(fs::is_symlink(folder.Path() / "dangling.vlk"));
}

TEST(ReplaceFileBytes, RefusesWhatIsNoFileAndLeavesIt) {
  TestFolder folder;
  fs::create_directory(folder.Path() / "folder.vlk");
  ASSERT_EQ(mkfifo((folder.Path() / "pipe.vlk").c_str(), 0600), 0);
  fs::create_symlink(folder.Path() / "pipe.vlk", folder.Path() / "link.vlk");
  for (const char* name : {"folder.vlk", "pipe.vlk", "link.vlk"}) {
    std::string failure;
    EXPECT_FALSE(ReplaceFileBytes(folder.Path() / name, "x", failure)) << name;
    EXPECT_NE(failure.find("it is not a regular file"), std::string::npos) << failure;
  }
  EXPECT_TRUE(fs::is_directory(folder.Path() / "folder.vlk"));
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(folder.Path() / "pipe.vlk")));
  EXPECT_TRUE(fs::is_symlink(folder.Path() / "link.vlk"));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 3);
}

// A new version that cannot be put in place leaves the target as it was and no
// temporary file beside it.
TEST(ReplacementFile, AFailedCommitLeavesNoTemporary) {
  TestFolder folder;
  ReplacementFile replacement(folder.Path() / "design.vlk");
  ASSERT_TRUE(replacement.IsOpen()) << replacement.Failure();
  replacement.Write("new");
  // Something took the name meanwhile that a file cannot be renamed over.
  fs::create_directory(folder.Path() / "design.vlk");
  folder.WriteRaw("design.vlk/kept", "kept");
  EXPECT_FALSE(replacement.Commit());
  EXPECT_NE(replacement.Failure().find("cannot replace"), std::string::npos) << replacement.Failure();
  EXPECT_EQ(folder.Read("design.vlk/kept"), "kept");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

TEST(ReplaceFileBytes, ATemporaryNameFitsBesideTheLongestName) {
  TestFolder folder;
  const std::string name = std::string(251, 'n') + ".vlk";
  std::string failure;
  ASSERT_TRUE(ReplaceFileBytes(folder.Path() / name, "whole", failure)) << failure;
  ASSERT_TRUE(ReplaceFileBytes(folder.Path() / name, "again", failure)) << failure;
  EXPECT_EQ(folder.Read(name), "again");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace velk

/*
 * Gives a test a folder of its own, made empty by the constructor and deleted by the destructor.
 * Write turns line ends into CR LF and passes the bytes to WriteRaw, while Read returns them
 * unconverted, so what was written with "\n" comes back with "\r\n". Fixtures are copied in, which
 * lets a test change them without touching the originals.
 */
#include "support/test_folder.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace velk::test {

std::string WithCrLf(std::string_view lines) {
  std::string text;
  for (char c : lines) {
    if (c == '\n') text += '\r';
    text += c;
  }
  return text;
}

// The variables hold for the whole process and outlast the folder, until they are set again.
void UseSettingsAndStateBelow(const TestFolder& home) {
  setenv("XDG_CONFIG_HOME", (home.Path() / "config").c_str(), 1);
  setenv("XDG_STATE_HOME", (home.Path() / "state").c_str(), 1);
}

TestFolder::TestFolder() {
  static std::atomic<int> counter{0};
  // The process id keeps test programs running side by side apart, the counter the folders within
  // one of them.
  path_ = std::filesystem::temp_directory_path() /
          ("velk-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // An earlier process with the same id may have left its folder behind.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TestFolder::~TestFolder() {
  // With an error code remove_all reports failure without throwing; an exception leaving a
  // destructor would end the program.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TestFolder::WriteRaw(std::string_view name, std::string_view bytes) const {
  std::ofstream out(path_ / std::string(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write test file " + std::string(name));
}

void TestFolder::Write(std::string_view name, std::string_view lines) const { WriteRaw(name, WithCrLf(lines)); }

std::string TestFolder::Read(std::string_view name) const {
  std::ifstream in(path_ / std::string(name), std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

bool TestFolder::Exists(std::string_view name) const { return std::filesystem::exists(path_ / std::string(name)); }

void TestFolder::CopyFixture(std::string_view fixture) const {
  CopyFilesOf(std::filesystem::path(VELK_FIXTURES) / fixture);
}

void TestFolder::CopyShippedCatalogue() const { CopyFilesOf(VELK_DATA); }

void TestFolder::CopyFilesOf(const std::filesystem::path& folder) const {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::filesystem::copy(entry.path(), path_ / entry.path().filename(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace velk::test

// A temporary program folder for one test: catalogue files, designs and templates are
// written into it and it is removed afterwards.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace velk::test {

class TestFolder {
 public:
  TestFolder();
  ~TestFolder();
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Writes the bytes as given.
  void WriteRaw(std::string_view name, std::string_view bytes) const;
  // Writes lines given with "\n" line ends as the program's files have them, with CR LF.
  void Write(std::string_view name, std::string_view lines) const;
  std::string Read(std::string_view name) const;
  bool Exists(std::string_view name) const;
  // Copies every file of a fixture folder under tests/fixtures into this folder.
  void CopyFixture(std::string_view fixture) const;
  // Copies the catalogue and the template that ship with the program.
  void CopyShippedCatalogue() const;

 private:
  void CopyFilesOf(const std::filesystem::path& folder) const;

  std::filesystem::path path_;
};

// "a\nb\n" as "a\r\nb\r\n".
std::string WithCrLf(std::string_view lines);

// The settings and the recovery files go to folders below home, never the user's own.
void UseSettingsAndStateBelow(const TestFolder& home);

}  // namespace velk::test

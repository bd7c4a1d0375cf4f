// The design the benchmarks measure: a program folder with one chassis, its engine and
// a number of modifications with the typical two-statement effect script, and a
// headless main window that has chosen every one of them.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "workspace/design_editor.h"

namespace velk::bench {

class BenchFolder {
 public:
  BenchFolder(std::string_view name, int mod_count);
  ~BenchFolder();
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  void Write(std::string_view file, std::string_view bytes) const;

 private:
  std::filesystem::path path_;
};

// A book of generated records: chassis, each with two engines, and modifications with
// names of a few words, so that a search finds some and not others.
std::string GeneratedBook(int chassis_count, int mod_count);

// Chooses every modification of the catalogue list, as the user's Add would.
void ChooseEveryModification(DesignEditor& window);

class BenchDesign {
 public:
  BenchDesign(std::string_view name, int mod_count);
  DesignEditor& Window() { return *window_; }
  const BenchFolder& Folder() const { return folder_; }

 private:
  BenchFolder folder_;
  ScriptedDialogs dialogs_;
  std::unique_ptr<DesignEditor> window_;
};

}  // namespace velk::bench

// A main window started headless on the design tests' catalogue (books Core and Extra in
// use, Spare known but not in use, a chassis and a modification of the master file's
// own), with the design files written and read in its folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "files/design_file.h"
#include "support/run_separator.h"
#include "text/number_text.h"
#include "workspace/workspace_fixture.h"

namespace velk::test {

using ControlValues = std::vector<std::pair<std::string, std::string>>;

class DesignTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    folder.CopyFixture("design-catalogue");
    Start();
    dialogs.messages.clear();
  }

  static std::filesystem::path DesignFixture(const std::string& name) {
    return std::filesystem::path(VELK_FIXTURES) / "designs" / name;
  }
  static std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
  }
  std::filesystem::path InFolder(const std::string& name) const { return folder.Path() / name; }
  DesignFileResult Load(const std::filesystem::path& file) { return LoadDesign(*window, file); }
  DesignFileResult Save(const std::string& name) { return SaveDesign(*window, InFolder(name)); }
  // Writes a design file with "\n" line ends as CR LF, then loads it.
  DesignFileResult LoadText(const std::string& lines) {
    folder.Write("design.vlk", lines);
    return Load(InFolder("design.vlk"));
  }

  // The named controls as name and value text.
  ControlValues Values(const std::vector<std::string>& names) {
    ControlValues values;
    for (const std::string& name : names) values.emplace_back(name, Value(name));
    return values;
  }
  // The window's values of the controls that the expected values name.
  ControlValues ValuesLike(const ControlValues& expected) {
    std::vector<std::string> names;
    for (const auto& [name, value] : expected) names.push_back(name);
    return Values(names);
  }
  // The chosen modifications in their order, each with its level.
  std::vector<std::string> Chosen() { return Chosen(*window); }
  static std::vector<std::string> Chosen(const DesignEditor& logic) {
    std::vector<std::string> chosen;
    for (const auto& entry : logic.ChosenMods)
      chosen.push_back(entry.item->ModName + " " + std::to_string(logic.LevelOf(*entry.item)));
    return chosen;
  }
  // Every control with its value, rows, states and flags, and the chosen modifications:
  // whatever the window shows.
  std::vector<std::string> WholeWindow() { return WholeWindow(*window); }
  // The same of another window's logic, such as a scratch copy of this one.
  static std::vector<std::string> WholeWindow(const DesignEditor& logic) {
    std::vector<std::string> state;
    for (const auto& control : logic.Window().Controls()) {
      std::string line = control->name + "=" + control->text + "|" + WindowModel::ValueText(*control);
      for (const std::string& row : control->rows) line += "|" + row;
      line += "|" + std::to_string(control->visible) + std::to_string(control->enabled) +
              std::to_string(control->warning);
      state.push_back(line);
    }
    for (const std::string& chosen : Chosen(logic)) state.push_back("chosen " + chosen);
    return state;
  }
  void CheckBox(const std::string& box) { Model().SetCheck(Field(box), 1); }
};

// The user's decimal separator for the length of one case.
class DecimalSeparatorScope {
 public:
  explicit DecimalSeparatorScope(char separator) : saved_(DecimalSeparator()) {
    SetDecimalSeparator(separator);
  }
  ~DecimalSeparatorScope() { SetDecimalSeparator(saved_); }
  DecimalSeparatorScope(const DecimalSeparatorScope&) = delete;
  DecimalSeparatorScope& operator=(const DecimalSeparatorScope&) = delete;

 private:
  char saved_;
};

// What makes up a design, as saved and loaded, and the values recalculated from it.
inline const std::vector<std::string> kDesignControls = {
    "VName", "ChassisList", "EngineList", "Seating",   "Entry",    "M_AmbulanceC", "M_NCVC",
    "M_NCV", "M_UnusualC",  "M_Unusual",  "M_LuxuryC", "M_Luxury", "M_SpecialC",   "M_Special"};
inline const std::vector<std::string> kValueFields = {
    "Body",  "Armour", "Handling", "OffRoad", "CF",    "CFUsed", "Load",   "LoadUsed",
    "Speed", "Accel",  "Economy",  "Fuel",    "Drone", "Cost",   "Markup", "CostY"};

}  // namespace velk::test

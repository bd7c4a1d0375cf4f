// A main window started headless on a catalogue written for the test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/test_folder.h"
#include "workspace/design_editor.h"

namespace velk::test {

class WorkspaceTest : public ::testing::Test {
 protected:
  // Writes the master file and starts the window up on it.
  void StartWith(const std::string& master_lines) {
    folder.Write("Velk.dat", master_lines);
    Start();
  }
  void Start() {
    window = std::make_unique<DesignEditor>(dialogs, folder.Path());
    window->StartUp();
  }

  Control& Field(std::string_view name) { return window->Field(name); }
  const std::string& Text(std::string_view name) { return Field(name).text; }
  std::string Value(std::string_view name) { return WindowModel::ValueText(Field(name)); }
  WindowModel& Model() { return window->Window(); }
  void Select(std::string_view list, std::string_view row) {
    ASSERT_TRUE(Model().SelectText(Field(list), row)) << list << " has no row " << row;
  }
  void Click(std::string_view name) { Model().Click(Field(name)); }
  // Types a text into a field and presses Enter, as a user would.
  void Type(std::string_view field, const std::string& text) {
    Model().GotFocus(Field(field));
    Model().SetText(Field(field), text);
    Model().KeyPress(Field(field), 13);
  }
  void AddMod(std::string_view name) {
    Select("ModList", name);
    Click("AddModButton");
  }
  // The level that the window would use a modification of the catalogue at.
  int LevelOf(const std::string& mod) { return window->LevelOf(**window->catalogue.ModCatalogue.Find(mod)); }

  TestFolder folder;
  ScriptedDialogs dialogs;
  std::unique_ptr<DesignEditor> window;
};

// A chassis line with the given name, type and pilot; every other number small.
inline std::string ChassisLine(const std::string& name, int type, int pilot) {
  return "C," + std::to_string(type) + ",\"" + name + "\",3,4,2,1,10,20,1," + std::to_string(pilot) +
         ",1,\"driver + 1\",\"two doors\",1,\"N\",\"\",40\n";
}

inline std::string EngineLine(const std::string& chassis, const std::string& engine, int cost = 10) {
  return "E,\"" + chassis + "\",\"" + engine + "\",100,120,8,10,50,100,2,8.5,10,40," + std::to_string(cost) + "\n";
}

// A modification line: type, name, priority, markup, level, label, limit, effect.
inline std::string ModLine(const std::string& name, int priority, const std::string& effect,
                           const std::string& limit = "Level < 5", const std::string& label = "Level",
                           const std::string& markup = "1", int type = 1, int level = 0) {
  return "M," + std::to_string(type) + ",\"" + name + "\"," + std::to_string(priority) + "," + markup + "," +
         std::to_string(level) + ",\"" + label + "\",\"" + limit + "\",\"" + effect + "\"\n";
}

}  // namespace velk::test

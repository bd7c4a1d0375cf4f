#include "ui/logic_commands.h"

#include "workspace/main_window.h"

namespace velk::ui {

MenuCommands LogicCommands(MainWindow& logic) {
  MenuCommands commands;
  commands.new_design = [&logic] { logic.NewDesign(); };
  commands.open_design = [&logic] { logic.OpenDesign(); };
  commands.save_design_as = [&logic] { logic.SaveDesignAs(); };
  commands.export_html = [&logic] { logic.ExportToHtml(); };
  commands.manage_books = [&logic] { logic.ManageBooks(); };
  return commands;
}

}  // namespace velk::ui

#include "ui/logic_commands.h"

#include "files/design_session.h"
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

MenuCommands SessionCommands(DesignSession& session, MainWindow& logic) {
  MenuCommands commands = LogicCommands(logic);
  commands.export_html = [&session, export_html = commands.export_html] { session.Run(export_html); };
  commands.new_design = [&session] { session.New(); };
  commands.open_design = [&session] { session.Open(); };
  commands.save_design = [&session] { session.Save(); };
  commands.save_design_as = [&session] { session.SaveAs(); };
  commands.undo = [&session] { session.Undo(); };
  commands.redo = [&session] { session.Redo(); };
  commands.manage_books = [&session] { session.ManageBooks(); };
  return commands;
}

}  // namespace velk::ui

#include "ui/logic_commands.h"

#include <QClipboard>
#include <QGuiApplication>

#include "files/design_session.h"
#include "files/html_export.h"
#include "ui/file_text.h"
#include "ui/sheet.h"
#include "workspace/design_summary.h"
#include "workspace/main_window.h"

namespace velk::ui {

MenuCommands LogicCommands(MainWindow& logic, Sheet* sheet, const CommandReports& reports,
                           std::function<std::filesystem::path()> design_file) {
  if (!design_file) design_file = [] { return std::filesystem::path(); };
  MenuCommands commands;
  commands.new_design = [&logic] { logic.NewDesign(); };
  commands.open_design = [&logic] { logic.OpenDesign(); };
  commands.save_design_as = [&logic] { logic.SaveDesignAs(); };
  // The window offers the page to the browser beside its confirmation, not by a question
  // after every export.
  commands.export_html = [&logic, design_file, written = reports.page_written] {
    const auto page = ExportHtml(logic, design_file());
    if (page && written) written(QString::fromStdString(page->string()));
  };
  commands.manage_books = [&logic] { logic.ManageBooks(); };
  // The text holds what the window shows, a level being typed included.
  commands.copy_design_text = [&logic] {
    logic.CommitPendingLevel();
    QGuiApplication::clipboard()->setText(FromFileText(DesignSummary(logic)));
  };
  if (sheet) {
    commands.export_pdf = [sheet, design_file, written = reports.pdf_written] { sheet->ExportPdf(design_file(), written); };
    commands.export_designs_pdf = [sheet, design_file, written = reports.pdf_written] {
      sheet->ExportDesignsPdf(design_file(), written);
    };
    commands.export_image = [sheet, design_file, written = reports.images_written] {
      sheet->ExportImage(design_file(), written);
    };
    commands.print = [sheet] { sheet->Print(); };
    commands.show_sheet = [sheet] { sheet->ToggleView(); };
  }
  return commands;
}

MenuCommands SessionCommands(DesignSession& session, MainWindow& logic, Sheet* sheet,
                             const CommandReports& reports) {
  MenuCommands commands = LogicCommands(logic, sheet, reports, [&session] { return session.File(); });
  // Each may commit a level still being typed: one action of the session.
  for (auto* command :
       {&commands.export_html, &commands.export_pdf, &commands.export_image, &commands.print, &commands.copy_design_text}) {
    if (*command) *command = [&session, run = std::move(*command)] { session.Run(run); };
  }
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

#include "ui/logic_commands.h"

#include <QClipboard>
#include <QGuiApplication>

#include "files/design_session.h"
#include "files/html_export.h"
#include "ui/file_text.h"
#include "ui/sheet.h"
#include "workspace/design_editor.h"
#include "workspace/design_state.h"
#include "workspace/design_summary.h"

namespace velk::ui {

MenuCommands SessionCommands(DesignSession& session, DesignEditor& logic, Sheet* sheet,
                             const CommandReports& reports) {
  MenuCommands commands;
  commands.new_design = [&session] { session.New(); };
  commands.open_design = [&session] { session.Open(); };
  commands.save_design = [&session] { session.Save(); };
  commands.save_design_as = [&session] { session.SaveAs(); };
  commands.duplicate_as_variant = [&session] { session.DuplicateAsVariant(); };
  commands.undo = [&session] { session.Undo(); };
  commands.redo = [&session] { session.Redo(); };
  commands.manage_books = [&session] { session.ManageBooks(); };
  commands.reload_catalogue = [&session] { session.ReloadCatalogue(); };
  // The window offers the page to the browser beside its confirmation, not by a question
  // after every export.
  commands.export_html = [&session, &logic, written = reports.page_written] {
    const auto page = ExportHtml(logic, session.File());
    if (page && written) written(QString::fromStdString(page->string()));
  };
  // The text holds what the window shows, a level being typed included.
  commands.copy_design_text = [&logic] {
    logic.CommitPendingLevel();
    QGuiApplication::clipboard()->setText(FromFileText(DesignSummary(logic)));
  };
  if (sheet) {
    commands.export_pdf = [&session, sheet, written = reports.pdf_written] {
      sheet->ExportPdf(session.File(), written);
    };
    commands.export_designs_pdf = [&session, sheet, written = reports.pdf_written] {
      sheet->ExportDesignsPdf(session.File(), written);
    };
    commands.export_image = [&session, sheet, written = reports.images_written] {
      sheet->ExportImage(session.File(), written);
    };
    commands.print = [sheet] { sheet->Print(); };
    commands.show_sheet = [sheet] { sheet->ToggleView(); };
  }
  // Each may commit a level still being typed: one action of the session.
  for (auto* command : {&commands.export_html, &commands.export_pdf, &commands.export_image, &commands.print,
                        &commands.copy_design_text}) {
    if (*command) *command = [&session, run = std::move(*command)] { session.Run(run); };
  }
  return commands;
}

}  // namespace velk::ui

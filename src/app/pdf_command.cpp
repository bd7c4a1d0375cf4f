#include "app/pdf_command.h"

#include <QEventLoop>
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <vector>

#include "files/design_file.h"
#include "files/html_export.h"
#include "files/output_file.h"
#include "ui/file_text.h"
#include "ui/sheet_page.h"
#include "ui/sheet_renderer.h"
#include "workspace/main_window.h"

namespace velk::app {
namespace {

constexpr int kExitFailed = 1;

constexpr const char* kUsage =
    "Usage:\n"
    "  velk [FILE.vlk]      start the desktop program, opening the design if given\n"
    "  velk --pdf DESIGN.vlk -o SHEET.pdf [--folder DIR]\n"
    "                       write the design's sheet as a PDF through the folder's\n"
    "                       Template.htm and exit without a window; questions that\n"
    "                       loading the design asks are answered Cancel\n"
    "  velk --help          show this help\n";

// Ends the batch run once the renderer has started, without taking the web engine down:
// after a renderer that ended early (killed, out of memory) the engine may crash on the
// way down, and the run has nothing left to keep, its PDF being in place or not written.
[[noreturn]] void EndRun(int status) {
  std::cout.flush();
  std::cerr.flush();
  std::_Exit(status);
}

StartRequest Failed(const std::string& message) {
  std::cerr << "velk: " << message << "\n" << kUsage;
  return {kExitFailed, std::nullopt};
}

StartRequest ReadPdfRequest(const std::vector<std::string_view>& args) {
  PdfRequest request;
  bool has_design = false;
  bool has_output = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view option = args[i];
    if (option != "--pdf" && option != "-o" && option != "--folder")
      return Failed("unknown argument " + std::string(option));
    if (i + 1 == args.size()) return Failed(std::string(option) + " needs a value");
    const std::filesystem::path value(args[++i]);
    if (option == "--pdf") {
      request.design = value;
      has_design = true;
    } else if (option == "-o") {
      request.output = value;
      has_output = true;
    } else {
      request.folder = value;
    }
  }
  if (!has_design || !has_output) return Failed("--pdf needs a design and -o the PDF to write");
  return {std::nullopt, request};
}

}  // namespace

StartRequest ReadStartRequest(int argc, char* argv[]) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  for (std::string_view arg : args) {
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return {0, std::nullopt};
    }
  }
  for (std::string_view arg : args) {
    if (arg == "--pdf") return ReadPdfRequest(args);
  }
  return {};
}

int WritePdf(const PdfRequest& request, const std::filesystem::path& folder) {
  if (const auto refusal = OutputOverDesign(request.design, request.output)) {
    std::cerr << *refusal << "\n";
    return kExitFailed;
  }
  ScriptedDialogs dialogs;  // an empty queue answers every question Cancel
  dialogs.echo = &std::cerr;
  MainWindow logic(dialogs, folder);
  logic.StartUp();
  const DesignFileResult loaded = OpenDesignFile(logic, request.design);
  if (!loaded.done) return kExitFailed;  // the load has told why
  // The page is written only when its template ran without a failing field.
  const std::size_t told = dialogs.messages.size();
  const std::optional<std::string> page = PageText(logic);
  if (!page || dialogs.messages.size() != told) {
    std::cerr << "No PDF was written.\n";
    return kExitFailed;
  }
  QString failure;
  const std::unique_ptr<ui::SheetRenderer> renderer = ui::LoadSheetRenderer(failure);
  if (!renderer) {
    std::cerr << "The sheet cannot be laid out: " << failure.toStdString() << "\n";
    return kExitFailed;
  }

  // The renderer ends each job itself, by its time limit at the latest.
  std::optional<std::optional<std::string>> outcome;
  QEventLoop loop;
  ui::WritePdfFile(*renderer, ui::FromFileText(*page), QString::fromStdString(request.output.string()),
                   ui::kPaperTimeLimit, [&](std::optional<std::string> write_failure) {
                     outcome = std::move(write_failure);
                     loop.quit();
                   });
  if (!outcome) loop.exec();
  if (*outcome) {
    std::cerr << "Error during export: " << **outcome << "\n";
    EndRun(kExitFailed);
  }
  EndRun(0);
}

}  // namespace velk::app

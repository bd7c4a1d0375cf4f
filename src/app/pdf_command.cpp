#include "app/pdf_command.h"

#include <QEventLoop>
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <vector>

#include "files/output_file.h"
#include "ui/sheet_page.h"
#include "ui/sheet_renderer.h"
#include "workspace/design_editor.h"

namespace velk::app {
namespace {

constexpr int kExitFailed = 1;

constexpr const char* kUsage =
    "Usage:\n"
    "  velk [FILE.vlk]      start the desktop program, opening the design if given\n"
    "  velk --pdf DESIGN.vlk... -o SHEET.pdf [--folder DIR]\n"
    "                       write the designs' sheets as one PDF through the folder's\n"
    "                       Template.htm, each starting on a new page, and exit\n"
    "                       without a window; questions that loading a design asks\n"
    "                       are answered Cancel, and a design read only in part, or\n"
    "                       any that fails, stops the run with nothing written\n"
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
  bool has_output = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view option = args[i];
    if (option != "--pdf" && option != "-o" && option != "--folder")
      return Failed("unknown argument " + std::string(option));
    if (i + 1 == args.size()) return Failed(std::string(option) + " needs a value");
    const std::filesystem::path value(args[++i]);
    if (option == "--pdf") {
      // The designs named up to the next option.
      request.designs.push_back(value);
      while (i + 1 < args.size() && !args[i + 1].starts_with('-')) request.designs.emplace_back(args[++i]);
    } else if (option == "-o") {
      request.output = value;
      has_output = true;
    } else {
      request.folder = value;
    }
  }
  if (request.designs.empty() || !has_output) return Failed("--pdf needs a design and -o the PDF to write");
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
  for (const std::filesystem::path& design : request.designs) {
    if (const auto refusal = OutputOverDesign(design, request.output)) {
      std::cerr << *refusal << "\n";
      return kExitFailed;
    }
  }
  ScriptedDialogs dialogs;  // an empty queue answers every question Cancel
  dialogs.echo = &std::cerr;
  DesignEditor logic(dialogs, folder);
  logic.StartUp();
  // Every page is made before the first is laid out: a design that fails stops the run
  // before anything is written.
  QStringList pages;
  for (const std::filesystem::path& design : request.designs) {
    const ui::DesignFileSheet sheet = ui::MakeDesignFileSheet(logic, design, &std::cerr);
    if (!sheet.html) {
      std::cerr << EscapeText("No PDF was written: " + sheet.failure) << "\n";
      return kExitFailed;
    }
    pages.append(*sheet.html);
  }
  QString failure;
  const std::unique_ptr<ui::SheetRenderer> renderer = ui::LoadSheetRenderer(failure);
  if (!renderer) {
    std::cerr << "The sheet cannot be laid out: " << failure.toStdString() << "\n";
    return kExitFailed;
  }

  // The renderer ends each job itself, by its time limit at the latest.
  std::optional<std::optional<std::string>> outcome;
  std::optional<qsizetype> failed_page;
  QEventLoop loop;
  ui::WritePdfFile(*renderer, pages, QString::fromStdString(request.output.string()), ui::kPaperTimeLimit,
                   [&](std::optional<std::string> write_failure, std::optional<qsizetype> page) {
                     outcome = std::move(write_failure);
                     failed_page = page;
                     loop.quit();
                   });
  if (!outcome) loop.exec();
  if (*outcome) {
    std::cerr << "Error during export: " << **outcome << "\n";
    if (failed_page) {
      std::cerr << EscapeText(ui::SheetNotLaidOut(request.designs.at(static_cast<std::size_t>(*failed_page))))
                << "\n";
    }
    EndRun(kExitFailed);
  }
  EndRun(0);
}

}  // namespace velk::app

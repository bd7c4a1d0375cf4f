// The memory that Export Sheet as Image takes for a sheet of many pages: a template of
// N pages (100 unless given) is laid out, drawn and written as images, and the process's
// peak resident size is printed before the export (the renderer loaded and the same
// sheet written as a PDF once) and after it. The web engine lays the page out in
// processes of its own; the pages are drawn and encoded in this one.
// doc/performance.md gives the run and the figures.
#include <sys/resource.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ui/sheet.h"
#include "workspace/design_editor.h"
#include "workspace/user_dialogs.h"

namespace {

long PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// A page of text and then a page break, pages times.
std::string TemplateOfPages(int pages) {
  std::string page = "<!DOCTYPE html><html><body>\r\n";
  for (int i = 1; i <= pages; ++i) {
    page += "<div style=\"page-break-after: always\"><h1>#VName#</h1><p>Page " + std::to_string(i) +
            "</p></div>\r\n";
  }
  return page + "</body></html>\r\n";
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  const int pages = argc > 1 ? std::atoi(argv[1]) : 100;
  QTemporaryDir temporary;
  const std::filesystem::path folder = temporary.path().toStdString();
  WriteFile(folder / "Velk.dat",
            "C,3,\"Buggy\",3,4,2,1,10,20,1,-1,1,\"driver + 1\",\"two doors\",1,\"N\",\"\",40\r\n"
            "E,\"Buggy\",\"Electric\",100,120,8,10,50,100,2,8.5,10,40,10\r\n"
            "M,1,\"Winch\",1,1,0,\"\",\"\",\"Cost = Cost + 2\"\r\n");
  WriteFile(folder / "Template.htm", TemplateOfPages(pages));

  velk::ScriptedDialogs dialogs;
  velk::DesignEditor logic(dialogs, folder);
  logic.StartUp();
  velk::ui::Sheet sheet(logic, dialogs);
  int status = 1;
  QTimer::singleShot(0, &app, [&] {
    sheet.WritePdf(QString::fromStdString((folder / "warm.pdf").string()), [&](bool written) {
      if (!written) return QCoreApplication::exit(1);
      const long before = PeakResidentMegabytes();
      dialogs.files = {(folder / "sheet.png").string()};
      sheet.ExportImage({}, [&, before](const QStringList& files) {
        std::printf("%lld images; peak resident size %ld MB before the export, %ld MB after it\n",
                    static_cast<long long>(files.size()), before, PeakResidentMegabytes());
        status = 0;
        QCoreApplication::quit();
      });
    });
  });
  app.exec();
  for (const std::string& message : dialogs.messages) std::fprintf(stderr, "%s\n", message.c_str());
  return status;
}

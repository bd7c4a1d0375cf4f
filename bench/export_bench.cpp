// Exporting a design with many chosen modifications through a template whose block is
// written once per modification, headless, as the user waits for the page.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "files/html_export.h"
#include "workspace/main_window.h"

namespace {

// A page header with a handful of fields, then a table row per modification with four.
constexpr const char* kTemplate =
    "<html><head><title>#VName#</title></head><body>\r\n"
    "<h1>#VName#</h1>\r\n"
    "\"<p>#Chassis# with #Engine#, #Cost# DP, markup #Markup#</p>\"\r\n"
    "<table>\r\n"
    "#mods\r\n"
    "<tr><td>#m.ModName#</td>\r\n"
    "<td>#m.Label#</td><td>#m.Level#</td>\r\n"
    "<td>#m.Priority * 2#</td></tr>\r\n"
    "#end\r\n"
    "</table></body></html>\r\n";

class ExportedDesign {
 public:
  explicit ExportedDesign(int mod_count) {
    folder_ = std::filesystem::temp_directory_path() / ("velk-export-bench-" + std::to_string(mod_count));
    std::filesystem::create_directories(folder_);
    std::ofstream master(folder_ / "Velk.dat", std::ios::binary);
    master << "C,1,\"Hauler\",3,4,2,1,10,20000,1,-1,1,\"driver + 1\",\"two doors\",1,\"N\",\"\",40\r\n"
              "E,\"Hauler\",\"Diesel\",100,120,8,30000,50,30000,2,8.5,10,40,10\r\n";
    for (int i = 0; i < mod_count; ++i) {
      master
          << "M,1,\"Mod " << i << "\"," << 1 + i % 3
          << ",1,1,\"Level\",\"Accel < AccelMax + 1\",\"Accel = Accel + Level;Cost = Cost + 2 * Level\"\r\n";
    }
    master.close();
    std::ofstream(folder_ / "Template.htm", std::ios::binary) << kTemplate;
    window_ = std::make_unique<velk::MainWindow>(dialogs_, folder_);
    window_->StartUp();
    velk::WindowModel& model = window_->Window();
    for (const std::string& row : std::vector<std::string>(window_->Field("ModList").rows)) {
      model.SelectText(window_->Field("ModList"), row);
      window_->AddModification();
    }
  }
  ~ExportedDesign() { std::filesystem::remove_all(folder_); }
  velk::MainWindow& Window() { return *window_; }
  std::filesystem::path Page() const { return folder_ / "page.htm"; }

 private:
  std::filesystem::path folder_;
  velk::ScriptedDialogs dialogs_;
  std::unique_ptr<velk::MainWindow> window_;
};

void BM_ExportHtml(benchmark::State& state) {
  ExportedDesign design(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (!velk::ExportHtmlTo(design.Window(), design.Page())) {
      state.SkipWithError("the export failed");
      break;
    }
  }
  state.counters["mods"] = static_cast<double>(design.Window().ChosenMods.Count());
  state.counters["page_bytes"] = static_cast<double>(std::filesystem::file_size(design.Page()));
}
BENCHMARK(BM_ExportHtml)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The filling-in alone, without the files: one block row of four fields.
void BM_ExpandBlockRow(benchmark::State& state) {
  ExportedDesign design(100);
  const std::string row =
      "<tr><td>#m.ModName#</td><td>#m.Label#</td><td>#m.Level#</td><td>#m.Priority * 2#</td></tr>";
  int index = 0;
  for (auto _ : state) {
    index = index % 100 + 1;
    benchmark::DoNotOptimize(velk::ExpandTemplateLine(design.Window(), row, index));
  }
}
BENCHMARK(BM_ExpandBlockRow)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

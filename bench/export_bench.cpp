// Exporting a design with many chosen modifications through a template whose block is
// written once per modification, headless, as the user waits for the page.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench_design.h"
#include "files/html_export.h"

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
  explicit ExportedDesign(int mod_count) : design_("export-bench", mod_count) {
    design_.Folder().Write("Template.htm", kTemplate);
  }
  velk::DesignEditor& Window() { return design_.Window(); }
  std::filesystem::path Page() const { return design_.Folder().Path() / "page.htm"; }

 private:
  velk::bench::BenchDesign design_;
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

// The previews of what fits, headless: every modification of a catalogue tried on a
// design of 20 chosen modifications, as the window recomputes them after each change
// and as velk-cli fits lists them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_design.h"
#include "workspace/preview_session.h"

namespace {

// Chooses the first count rows of the catalogue list, as the user's Add would.
void ChooseFirst(velk::DesignEditor& window, int count) {
  const std::vector<std::string> rows = window.Field("ModList").rows;
  for (int i = 0; i < count && i < static_cast<int>(rows.size()); ++i) {
    window.Window().SelectText(window.Field("ModList"), rows[static_cast<std::size_t>(i)]);
    window.AddModification();
  }
}

void Measure(benchmark::State& state, const std::filesystem::path& folder) {
  velk::ScriptedDialogs dialogs;
  velk::DesignEditor window(dialogs, folder);
  window.StartUp();
  ChooseFirst(window, 20);
  std::size_t previews = 0;
  for (auto _ : state) previews = velk::PreviewAll(window).size();
  state.counters["previews"] = static_cast<double>(previews);
  state.counters["chosen"] = static_cast<double>(window.ChosenMods.Count());
}

void BM_PreviewShippedCatalogue(benchmark::State& state) { Measure(state, VELK_DATA); }
BENCHMARK(BM_PreviewShippedCatalogue)->Unit(benchmark::kMillisecond);

void BM_PreviewGeneratedCatalogue(benchmark::State& state) {
  const velk::bench::BenchFolder folder("preview-bench", static_cast<int>(state.range(0)));
  Measure(state, folder.Path());
}
// Growing with the catalogue, not with its square: velk-cli fits on 100,000 modifications.
BENCHMARK(BM_PreviewGeneratedCatalogue)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// The scratch copy of the design that every change of the window starts its previews with.
void BM_PreviewSessionStart(benchmark::State& state) {
  const velk::bench::BenchFolder folder("preview-start-bench", static_cast<int>(state.range(0)));
  velk::ScriptedDialogs dialogs;
  velk::DesignEditor window(dialogs, folder.Path());
  window.StartUp();
  ChooseFirst(window, 20);
  for (auto _ : state) velk::PreviewSession session(window);
}
BENCHMARK(BM_PreviewSessionStart)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

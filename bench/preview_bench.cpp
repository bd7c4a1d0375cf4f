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

// Why the chosen limits are not met, as velk-cli explain lists them, on a design that
// chose every modification: each limit read from its selected row, beside each chosen
// modification previewed as a removal (a recalculation each), which is how it was read.
void ChosenLimits(benchmark::State& state, bool by_removal) {
  velk::bench::BenchDesign design("chosen-limits-bench", static_cast<int>(state.range(0)));
  velk::DesignEditor& window = design.Window();
  std::vector<std::string> chosen;
  for (const auto& entry : window.ChosenMods) chosen.push_back(entry.item->ModName);
  int met = 0;
  for (auto _ : state) {
    velk::PreviewSession previews(window);
    met = 0;
    if (by_removal) {
      const int count = previews.PreviewFirst(chosen);
      for (int i = 0; i < count; ++i) met += previews.Next().limit_met;
    } else {
      for (const std::string& mod : chosen) met += previews.LimitOfChosen(mod).met;
    }
  }
  state.counters["met"] = met;
}
void BM_ChosenLimits(benchmark::State& state) { ChosenLimits(state, false); }
void BM_ChosenLimitsByRemoval(benchmark::State& state) { ChosenLimits(state, true); }
BENCHMARK(BM_ChosenLimits)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(10000)->Unit(benchmark::kMillisecond);
// By removal grows with the square of the design: 10,000 take minutes.
BENCHMARK(BM_ChosenLimitsByRemoval)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

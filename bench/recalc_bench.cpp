// Recalculating a design with many chosen modifications, headless, as the user waits
// for it after every click.
#include <benchmark/benchmark.h>

#include "bench_design.h"
#include "workspace/breakdown.h"

namespace {

void BM_Recalc(benchmark::State& state) {
  velk::bench::BenchDesign design("recalc-bench", static_cast<int>(state.range(0)));
  for (auto _ : state) design.Window().Recalc();
  state.counters["mods"] = static_cast<double>(design.Window().ChosenMods.Count());
}
BENCHMARK(BM_Recalc)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same with the breakdown recorded, as the desktop program always records it.
void BM_RecalcRecording(benchmark::State& state) {
  velk::bench::BenchDesign design("recalc-bench", static_cast<int>(state.range(0)));
  velk::BreakdownRecorder recorder;
  design.Window().RecordBreakdown(&recorder);
  for (auto _ : state) design.Window().Recalc();
  design.Window().RecordBreakdown(nullptr);
}
BENCHMARK(BM_RecalcRecording)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Undo and redo of one step of a design with 1,000 chosen modifications, headless, and
// what tracking adds to every user action: taking the design's state and comparing it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench_design.h"
#include "files/design_session.h"
#include "files/design_state.h"

namespace {

constexpr int kModCount = 1000;

// The design with its history, whose last step raised the selected modification's level.
class TrackedDesign {
 public:
  TrackedDesign() : design_("velk-undo-bench", kModCount), session_(design_.Window()) {
    velk::MainWindow& window = design_.Window();
    session_.Run([] {});
    window.Window().Click(window.Field("LevelUp"));
  }
  velk::MainWindow& Window() { return design_.Window(); }
  velk::DesignSession& Session() { return session_; }

 private:
  velk::bench::BenchDesign design_;
  velk::DesignSession session_;
};

TrackedDesign& Design() {
  static TrackedDesign design;
  return design;
}

// Each undo is timed alone; the redo between two undos brings the step back.
template <void (velk::DesignSession::*Timed)(), void (velk::DesignSession::*Between)()>
void TimeHistoryMove(benchmark::State& state) {
  TrackedDesign& design = Design();
  velk::DesignSession& session = design.Session();
  if (!session.History().CanUndo()) state.SkipWithError("there is no step to undo");
  if (Timed == &velk::DesignSession::Redo) session.Undo();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    (session.*Timed)();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    (session.*Between)();
  }
  if (Timed == &velk::DesignSession::Redo) session.Redo();
  state.counters["mods"] = static_cast<double>(design.Window().ChosenMods.Count());
}

void BM_UndoStep(benchmark::State& state) {
  TimeHistoryMove<&velk::DesignSession::Undo, &velk::DesignSession::Redo>(state);
}
BENCHMARK(BM_UndoStep)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_RedoStep(benchmark::State& state) {
  TimeHistoryMove<&velk::DesignSession::Redo, &velk::DesignSession::Undo>(state);
}
BENCHMARK(BM_RedoStep)->UseManualTime()->Unit(benchmark::kMillisecond);

// What every user action pays for its tracking when nothing changed.
void BM_CaptureAndCompare(benchmark::State& state) {
  TrackedDesign& design = Design();
  const velk::DesignState current = design.Session().History().Current();
  for (auto _ : state) {
    const velk::DesignState captured = velk::CaptureDesign(design.Window());
    benchmark::DoNotOptimize(velk::SameDesign(captured, current));
  }
}
BENCHMARK(BM_CaptureAndCompare)->Unit(benchmark::kMillisecond);

// The floor: the recalculation that every restore ends with, as one action.
void BM_RecalcFloor(benchmark::State& state) {
  TrackedDesign& design = Design();
  for (auto _ : state) design.Session().Run([&design] { design.Window().Recalc(); });
}
BENCHMARK(BM_RecalcFloor)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

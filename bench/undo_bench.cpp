// Undo and redo of one step of a design with 1,000 chosen modifications, headless, and
// what tracking adds to every user action: taking the design's state and comparing it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench_design.h"
#include "files/design_session.h"
#include "workspace/design_state.h"

namespace {

constexpr int kModCount = 1000;

// The design with its history, whose last step raised the selected modification's level.
class TrackedDesign {
 public:
  TrackedDesign() : design_("velk-undo-bench", kModCount), session_(design_.Window()) {
    velk::DesignEditor& window = design_.Window();
    session_.Run([] {});
    window.Window().Click(window.Field("LevelUp"));
  }
  velk::DesignEditor& Window() { return design_.Window(); }
  velk::DesignSession& Session() { return session_; }

 private:
  velk::bench::BenchDesign design_;
  velk::DesignSession session_;
};

TrackedDesign& Design() {
  static TrackedDesign design;
  return design;
}

// Undo and Redo give what they left out, which is nothing here.
using HistoryMove = std::vector<std::string> (velk::DesignSession::*)();

// Each undo is timed alone; the redo between two undos brings the step back.
template <HistoryMove Timed, HistoryMove Between>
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
    benchmark::DoNotOptimize(captured.design == current.design);
  }
}
BENCHMARK(BM_CaptureAndCompare)->Unit(benchmark::kMillisecond);

// The floor: the recalculation that every restore ends with, as one action.
void BM_RecalcFloor(benchmark::State& state) {
  TrackedDesign& design = Design();
  for (auto _ : state) design.Session().Run([&design] { design.Window().Recalc(); });
}
BENCHMARK(BM_RecalcFloor)->Unit(benchmark::kMillisecond);

// The resident memory of this process, from the kernel's own count.
double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == "VmRSS:") {
      double kilobytes = 0;
      status >> kilobytes;
      return kilobytes / 1024;
    }
  }
  return 0;
}

// The memory that undo keeps for a design with a 2 MB Seating over 500 steps, typed as the
// user types: each step renames the design (argument 0) or changes the Seating itself (1).
void BM_HistoryOfLargeSeating(benchmark::State& state) {
  constexpr std::size_t kSeatingBytes = std::size_t{2} << 20;
  constexpr int kSteps = 500;
  const bool seating_changes = state.range(0) == 1;
  for (auto _ : state) {
    velk::bench::BenchDesign design("velk-undo-memory-bench", 20);
    velk::DesignEditor& window = design.Window();
    velk::DesignSession session(window);
    session.Run([] {});
    const std::string seating(kSeatingBytes, 's');
    auto type = [&window](const char* field, const std::string& text) {
      window.Window().GotFocus(window.Field(field));
      window.Window().SetText(window.Field(field), text);
      window.Window().LostFocus(window.Field(field));
    };
    type("Seating", seating);
    const double resident_before = ResidentMegabytes();
    for (int step = 1; step <= kSteps; ++step) {
      if (seating_changes) {
        type("Seating", seating + std::to_string(step));
      } else {
        type("VName", "Step " + std::to_string(step));
      }
    }
    state.counters["steps"] = static_cast<double>(session.History().Size());
    state.counters["history_MB"] = static_cast<double>(session.History().Bytes()) / (1 << 20);
    state.counters["rss_growth_MB"] = ResidentMegabytes() - resident_before;
  }
}
BENCHMARK(BM_HistoryOfLargeSeating)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The chosen modifications' rows of a design of 1,000 as the desktop program keeps them:
// told their levels and contributions after each recalculation, beside the
// recalculation alone, and the list drawn by its delegate beside the plain list.
#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <benchmark/benchmark.h>

#include "bench_design.h"
#include "ui/chosen_mod_rows.h"
#include "ui/file_text.h"
#include "workspace/breakdown.h"

namespace {

constexpr int kMods = 1000;

// A recorded design of 1,000 chosen modifications and its Mods list, 300 by 600.
class ChosenRows {
 public:
  ChosenRows() : design_("chosen-rows-bench", kMods) {
    design_.Window().RecordBreakdown(&recorder_);
    design_.Window().Recalc();
    Refill();
    list_.resize(300, 600);
  }
  ~ChosenRows() { design_.Window().RecordBreakdown(nullptr); }
  ChosenRows(const ChosenRows&) = delete;
  ChosenRows& operator=(const ChosenRows&) = delete;

  void Recalc() { design_.Window().Recalc(); }
  void Tell() { velk::ui::ShowChosenMods(list_, design_.Window(), recorder_, nullptr); }
  // The list filled again from the design's rows, as a restore refills it.
  void Refill() {
    list_.clear();
    for (const std::string& row : design_.Window().Field("Mods").rows) list_.addItem(velk::ui::FromFileText(row));
  }
  QListWidget& List() { return list_; }

 private:
  velk::bench::BenchDesign design_;
  velk::BreakdownRecorder recorder_;
  QListWidget list_;
};

void BM_Recalc(benchmark::State& state) {
  ChosenRows rows;
  for (auto _ : state) rows.Recalc();
}
BENCHMARK(BM_Recalc)->Unit(benchmark::kMicrosecond);

// The rows told again after the recalculation, most of them unchanged.
void BM_RecalcAndTell(benchmark::State& state) {
  ChosenRows rows;
  for (auto _ : state) {
    rows.Recalc();
    rows.Tell();
  }
}
BENCHMARK(BM_RecalcAndTell)->Unit(benchmark::kMicrosecond);

// Every row new, as after a restore: the refill alone, then with the rows told.
void BM_Refill(benchmark::State& state) {
  ChosenRows rows;
  for (auto _ : state) rows.Refill();
}
BENCHMARK(BM_Refill)->Unit(benchmark::kMicrosecond);

void BM_RefillAndTell(benchmark::State& state) {
  ChosenRows rows;
  for (auto _ : state) {
    rows.Refill();
    rows.Tell();
  }
}
BENCHMARK(BM_RefillAndTell)->Unit(benchmark::kMicrosecond);

// The list drawn whole: 0 as a plain list of names, 1 with the chosen rows' delegate.
void BM_Draw(benchmark::State& state) {
  ChosenRows rows;
  if (state.range(0) == 1) velk::ui::DrawChosenMods(rows.List());
  rows.Tell();
  QImage image(rows.List().size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) rows.List().render(&image);
}
BENCHMARK(BM_Draw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

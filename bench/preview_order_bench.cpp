// Ordering 100,000 previewed modifications by the change of one value, as the window
// does after every change of the design once the previews are in, against the floor of
// sorting the same number of plain doubles.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <random>
#include <vector>

#include "text/number_text.h"
#include "workspace/preview_order.h"

namespace {

constexpr int kMods = 100000;

// Previews as a large catalogue gives them: most change the cost and the suggested cost
// and one value, by amounts that repeat; a few fail.
const std::vector<velk::Preview>& Previews() {
  static const std::vector<velk::Preview> previews = [] {
    std::mt19937 random(35);
    std::uniform_int_distribution<int> amount(-500, 500);
    std::vector<velk::Preview> made(kMods);
    for (int i = 0; i < kMods; ++i) {
      velk::Preview& preview = made[i];
      preview.mod = "Mod " + std::to_string(i);
      if (i % 97 == 0) {
        preview.verdict = velk::Verdict::Error;
        continue;
      }
      const int cost = 900 + amount(random);
      preview.changes = {{"Speed", "120", velk::FormatNumber(120 + amount(random) / 50)},
                         {"Cost", "900", velk::FormatNumber(cost)},
                         {"CostY", "90000", velk::FormatNumber(cost * 100.5)}};
    }
    return made;
  }();
  return previews;
}

// Each preview's change read from its texts, then the rows put in order.
void BM_OrderByChange(benchmark::State& state) {
  const std::vector<velk::Preview>& previews = Previews();
  std::vector<std::optional<double>> changes(previews.size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < previews.size(); ++i) changes[i] = velk::ChangeOf(previews[i], "CostY");
    benchmark::DoNotOptimize(velk::OrderByChange(changes, state.range(0) != 0).data());
  }
}
BENCHMARK(BM_OrderByChange)->Arg(0)->Arg(1)->ArgName("falling")->Unit(benchmark::kMillisecond);

// The order alone, the changes known: what a re-sort costs when only the order changed.
void BM_OrderKnownChanges(benchmark::State& state) {
  std::vector<std::optional<double>> changes;
  for (const velk::Preview& preview : Previews()) changes.push_back(velk::ChangeOf(preview, "CostY"));
  for (auto _ : state) benchmark::DoNotOptimize(velk::OrderByChange(changes, false).data());
}
BENCHMARK(BM_OrderKnownChanges)->Unit(benchmark::kMillisecond);

// Floor: sorting 100,000 doubles in place, a fresh copy each time.
void BM_SortDoublesFloor(benchmark::State& state) {
  std::vector<double> values;
  for (const velk::Preview& preview : Previews()) values.push_back(velk::ChangeOf(preview, "CostY").value_or(0));
  for (auto _ : state) {
    std::vector<double> copy = values;
    std::sort(copy.begin(), copy.end());
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_SortDoublesFloor)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

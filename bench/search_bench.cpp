// Narrowing the chassis and modification lists as the user types into their search
// fields, on a generated catalogue of about 100,000 records, against the floor of one
// pass of byte searches over the same folded names.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_design.h"
#include "workspace/name_search.h"

namespace {

// Typing a word and taking it back again, a key at a time; the empty search at the end
// brings every row back, the dearest keystroke.
const std::vector<std::string> kKeystrokes = {"a", "ar", "arm", "armo", "armou", "armour",
                                              "armou", "armo", "arm", "ar", "a", ""};

// One started window per shape of catalogue, shared by the benchmarks that use it.
class SearchWindow {
 public:
  SearchWindow(int chassis_count, int mod_count)
      : folder_("search-bench-" + std::to_string(chassis_count + mod_count), 0) {
    folder_.Write("Velk.dat", velk::bench::GeneratedBook(chassis_count, mod_count));
    window_ = std::make_unique<velk::DesignEditor>(dialogs_, folder_.Path());
    window_->StartUp();
  }
  velk::DesignEditor& Window() { return *window_; }

 private:
  velk::bench::BenchFolder folder_;
  velk::ScriptedDialogs dialogs_;
  std::unique_ptr<velk::DesignEditor> window_;
};

// 25,000 chassis with 50,000 engines and 25,000 modifications: 100,000 records.
SearchWindow& MixedCatalogue() {
  static SearchWindow window(25000, 25000);
  return window;
}

// 100,000 modifications in one list: the longest list the search may meet.
SearchWindow& ModificationCatalogue() {
  static SearchWindow window(1, 100000);
  return window;
}

void TypeInto(benchmark::State& state, SearchWindow& search, const char* field, const char* list) {
  velk::DesignEditor& window = search.Window();
  velk::Control& search_field = window.Field(field);
  std::size_t key = 0;
  for (auto _ : state) {
    window.Window().SetText(search_field, kKeystrokes[key]);
    key = (key + 1) % kKeystrokes.size();
    benchmark::DoNotOptimize(window.Field(list).rows.size());
  }
  window.Window().SetText(search_field, "");
}

void BM_ModSearchKeystroke_100kRecords(benchmark::State& state) {
  TypeInto(state, MixedCatalogue(), "ModSearch", "ModList");
}
BENCHMARK(BM_ModSearchKeystroke_100kRecords)->Unit(benchmark::kMillisecond);

// Each keystroke also chooses the chassis again, which recalculates the vehicle.
void BM_ChassisSearchKeystroke_100kRecords(benchmark::State& state) {
  TypeInto(state, MixedCatalogue(), "ChassisSearch", "ChassisList");
}
BENCHMARK(BM_ChassisSearchKeystroke_100kRecords)->Unit(benchmark::kMillisecond);

void BM_ModSearchKeystroke_100kModifications(benchmark::State& state) {
  TypeInto(state, ModificationCatalogue(), "ModSearch", "ModList");
}
BENCHMARK(BM_ModSearchKeystroke_100kModifications)->Unit(benchmark::kMillisecond);

// The floor: the same keystrokes as one pass of byte searches over names folded in
// advance, counting the matches without building a list.
void BM_FoldedScanFloor_100kModifications(benchmark::State& state) {
  std::vector<std::string> folded;
  for (const std::string& row : ModificationCatalogue().Window().Field("ModList").rows) {
    folded.push_back(velk::FoldForSearch(row));
  }
  std::size_t key = 0;
  for (auto _ : state) {
    const std::string& search = kKeystrokes[key];
    key = (key + 1) % kKeystrokes.size();
    std::size_t found = 0;
    for (const std::string& name : folded) found += name.find(search) != std::string::npos;
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_FoldedScanFloor_100kModifications)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

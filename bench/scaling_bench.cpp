// Work that must grow with n log n at most as inputs grow: filling the chassis list,
// telling the checker where each record stands, the whole check, and matching a long
// pattern. Each runs at several sizes, so that the growth shows beside the figures.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "catalogue/catalogue.h"
#include "script/pattern.h"
#include "workspace/catalogue_check.h"
#include "workspace/design_editor.h"

namespace {

// n chassis of one engine each, their names in no order that the list keeps.
class ChassisFolder {
 public:
  explicit ChassisFolder(int n) : ChassisFolder(n, 0) {}
  // One chassis more, with an engine, and n modifications with a limit and a two-
  // statement effect.
  static ChassisFolder WithModifications(int n) { return ChassisFolder(1, n); }
  // n chassis of one engine each, every record with a field that holds no number: a
  // warning for each record.
  static ChassisFolder WithWarnings(int n) { return ChassisFolder(n, 0, "4x", "8.5x"); }
  ~ChassisFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  ChassisFolder(int chassis_count, int mod_count, const std::string& handling = "4",
                const std::string& economy = "8.5") {
    path_ = std::filesystem::temp_directory_path() / ("velk-scaling-bench-" + std::to_string(chassis_count) + "-" +
                                                      std::to_string(mod_count) + "-" + handling);
    std::filesystem::create_directories(path_);
    std::ofstream out(path_ / "Velk.dat", std::ios::binary);
    for (int i = 0; i < chassis_count; ++i) {
      const std::string name = "Chassis " + std::to_string((static_cast<long long>(i) * 7919) % chassis_count);
      out << "C,1,\"" << name << "\"," << handling << ",8,2,0,6,30,0,-1,0,\"driver\",\"door\",0,\"N\",\"\",50\r\n"
          << "E,\"" << name << "\",\"Gasoline\",100,160,8,14,60,300,2," << economy << ",14,60,25\r\n";
    }
    for (int i = 0; i < mod_count; ++i) {
      out << "M,1,\"Mod " << i << "\"," << 1 + i % 3
          << ",1,1,\"Level\",\"Accel < AccelMax + 1\",\"Accel = Accel + Level;Cost = Cost + 2 * Level\"\r\n";
    }
  }

  std::filesystem::path path_;
};

void BM_FillChassisList(benchmark::State& state) {
  const ChassisFolder folder(static_cast<int>(state.range(0)));
  velk::ScriptedDialogs dialogs;
  velk::DesignEditor window(dialogs, folder.Path());
  window.StartUp();
  for (auto _ : state) {
    window.ChassisFilter_change();
    benchmark::DoNotOptimize(window.Field("ChassisList").rows.size());
  }
}
BENCHMARK(BM_FillChassisList)
    ->Arg(10000)
    ->Arg(40000)
    ->Arg(160000)
    ->Arg(640000)
    ->Unit(benchmark::kMillisecond);

// What the checker asks of the loader: where each record stands.
class PlaceListener : public velk::LoadListener {
 public:
  void RecordRead(RecordKind, const std::string&, const std::string&, const std::filesystem::path&, int line,
                  bool) override {
    last_line = line;
  }
  int last_line = 0;
};

void BM_LoadTellingLines(benchmark::State& state) {
  const ChassisFolder folder(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    velk::Catalogue catalogue;
    catalogue.ProgramFolder = folder.Path();
    PlaceListener listener;
    velk::CatalogueLoader(
        catalogue, [](const std::string&) {}, &listener)
        .LoadCatalogue(velk::kMasterBook);
    benchmark::DoNotOptimize(listener.last_line);
  }
}
BENCHMARK(BM_LoadTellingLines)
    ->Arg(6250)
    ->Arg(25000)
    ->Arg(100000)
    ->Arg(400000)
    ->Unit(benchmark::kMillisecond);

// The whole check: n chassis, or n modifications tried on the one chassis.
void BM_CheckChassis(benchmark::State& state) {
  const ChassisFolder folder(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(velk::CheckCatalogue(folder.Path()).size());
}
BENCHMARK(BM_CheckChassis)->Arg(6250)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A warning for every record: the place of each is counted on from the one before.
void BM_CheckWarnings(benchmark::State& state) {
  const ChassisFolder folder = ChassisFolder::WithWarnings(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(velk::CheckCatalogue(folder.Path()).size());
}
BENCHMARK(BM_CheckWarnings)->Arg(6250)->Arg(25000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The catalogue that ships with the program, as its authors check it.
void BM_CheckShippedCatalogue(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(velk::CheckCatalogue(VELK_DATA).size());
}
BENCHMARK(BM_CheckShippedCatalogue)->Unit(benchmark::kMillisecond);

void BM_CheckModifications(benchmark::State& state) {
  const ChassisFolder folder = ChassisFolder::WithModifications(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(velk::CheckCatalogue(folder.Path()).size());
}
BENCHMARK(BM_CheckModifications)->Arg(6250)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A text of 2n characters against a run of n that fits almost everywhere and nowhere
// wholly.
void BM_MatchLongRun(benchmark::State& state) {
  const std::size_t n = static_cast<std::size_t>(state.range(0));
  const std::string text(2 * n, 'a');
  const std::string pattern = "*" + std::string(n, 'a') + "b*";
  for (auto _ : state) benchmark::DoNotOptimize(velk::MatchPattern(text, pattern));
}
BENCHMARK(BM_MatchLongRun)->Arg(12500)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Work that must grow with n log n at most as inputs grow: filling the chassis list,
// telling the checker where each record stands, and matching a long pattern. Each runs
// at several sizes, so that the growth shows beside the figures.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "catalogue/catalogue.h"
#include "script/pattern.h"
#include "workspace/main_window.h"

namespace {

// n chassis of one engine each, their names in no order that the list keeps.
class ChassisFolder {
 public:
  explicit ChassisFolder(int n) {
    path_ = std::filesystem::temp_directory_path() / ("velk-scaling-bench-" + std::to_string(n));
    std::filesystem::create_directories(path_);
    std::ofstream out(path_ / "Velk.dat", std::ios::binary);
    for (int i = 0; i < n; ++i) {
      const std::string name = "Chassis " + std::to_string((static_cast<long long>(i) * 7919) % n);
      out << "C,1,\"" << name << "\",4,8,2,0,6,30,0,-1,0,\"driver\",\"door\",0,\"N\",\"\",50\r\n"
          << "E,\"" << name << "\",\"Gasoline\",100,160,8,14,60,300,2,8.5,14,60,25\r\n";
    }
  }
  ~ChassisFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void BM_FillChassisList(benchmark::State& state) {
  const ChassisFolder folder(static_cast<int>(state.range(0)));
  velk::ScriptedDialogs dialogs;
  velk::MainWindow window(dialogs, folder.Path());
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

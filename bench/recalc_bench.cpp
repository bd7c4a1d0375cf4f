// Recalculating a design with many chosen modifications, headless, as the user waits
// for it after every click.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "workspace/main_window.h"

namespace {

class DesignWithMods {
 public:
  explicit DesignWithMods(int mod_count) {
    folder_ = std::filesystem::temp_directory_path() / ("velk-recalc-bench-" + std::to_string(mod_count));
    std::filesystem::create_directories(folder_);
    std::ofstream master(folder_ / "Velk.dat", std::ios::binary);
    master << "C,1,\"Hauler\",3,4,2,1,10,20000,1,-1,1,\"driver + 1\",\"two doors\",1,\"N\",\"\",40\r\n"
              "E,\"Hauler\",\"Diesel\",100,120,8,30000,50,30000,2,8.5,10,40,10\r\n";
    for (int i = 0; i < mod_count; ++i) {
      master << "M,1,\"Mod " << i << "\"," << 1 + i % 3
             << ",1,1,\"Level\",\"Accel < AccelMax + 1\",\"Accel = Accel + Level;Cost = Cost + 2 * Level\"\r\n";
    }
    master.close();
    window_ = std::make_unique<velk::MainWindow>(dialogs_, folder_);
    window_->StartUp();
    velk::WindowModel& model = window_->Window();
    for (const std::string& row : std::vector<std::string>(window_->Field("ModList").rows)) {
      model.SelectText(window_->Field("ModList"), row);
      window_->AddModification();
    }
  }
  ~DesignWithMods() { std::filesystem::remove_all(folder_); }
  velk::MainWindow& Window() { return *window_; }

 private:
  std::filesystem::path folder_;
  velk::ScriptedDialogs dialogs_;
  std::unique_ptr<velk::MainWindow> window_;
};

void BM_Recalc(benchmark::State& state) {
  DesignWithMods design(static_cast<int>(state.range(0)));
  for (auto _ : state) design.Window().Recalc();
  state.counters["mods"] = static_cast<double>(design.Window().ChosenMods.Count());
}
BENCHMARK(BM_Recalc)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

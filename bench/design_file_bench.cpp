// Saving and loading a design with 1,000 chosen modifications, headless, as the Save As
// and Open commands do it once the file is chosen.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "catalogue/field_reader.h"
#include "files/design_file.h"
#include "workspace/design_editor.h"

namespace {

constexpr int kModCount = 1000;

// A program folder whose book "Big" holds a chassis, its engine and the modifications,
// and a window that has loaded a design choosing every one of them at level 1.
class DesignWithMods {
 public:
  DesignWithMods() {
    folder_ = std::filesystem::temp_directory_path() / "velk-design-file-bench";
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "Velk.dat", std::ios::binary) << "B,\"Big\"\r\n";
    std::ofstream book(folder_ / "Big.dat", std::ios::binary);
    book << "C,1,\"Hauler\",3,4,2,1,10,20000,1,-1,1,\"driver + 1\",\"two doors\",1,\"N\",\"\",40\r\n"
            "E,\"Hauler\",\"Diesel\",100,120,8,30000,50,30000,2,8.5,10,40,10\r\n";
    std::ofstream design(DesignFile(), std::ios::binary);
    design << "\"Velk v1.40\"\r\n\"Bench\"\r\n\"Big\",\"Hauler\"\r\n\"Big\",\"Diesel\"\r\n\"driver + 1\"\r\n"
              "\"two doors\"\r\n1,0.25,0,1.5,0\r\n";
    for (int i = 0; i < kModCount; ++i) {
      const std::string name = "Mod " + std::to_string(i);
      book << "M,1,\"" << name << "\"," << 1 + i % 3
           << ",1,0,\"Level\",\"Accel < AccelMax + 1\",\"Accel = Accel + Level;Cost = Cost + 2 * Level\"\r\n";
      design << "\"Big\",1,\"" << name << "\"\r\n";
    }
    book.close();
    design.close();
    window_ = std::make_unique<velk::DesignEditor>(dialogs_, folder_);
    window_->StartUp();
    loaded_ = velk::LoadDesign(*window_, DesignFile()).done;
  }
  ~DesignWithMods() { std::filesystem::remove_all(folder_); }

  velk::DesignEditor& Window() { return *window_; }
  bool Loaded() const { return loaded_; }
  std::filesystem::path DesignFile() const { return folder_ / "bench.vlk"; }
  std::filesystem::path SavedFile() const { return folder_ / "saved.vlk"; }

 private:
  std::filesystem::path folder_;
  velk::ScriptedDialogs dialogs_;
  std::unique_ptr<velk::DesignEditor> window_;
  bool loaded_ = false;
};

DesignWithMods& Design() {
  static DesignWithMods design;
  return design;
}

void BM_SaveDesign(benchmark::State& state) {
  DesignWithMods& design = Design();
  for (auto _ : state) {
    if (!velk::SaveDesign(design.Window(), design.SavedFile()).done) state.SkipWithError("the save stopped");
  }
  state.counters["mods"] = static_cast<double>(design.Window().ChosenMods.Count());
}
BENCHMARK(BM_SaveDesign)->Unit(benchmark::kMillisecond);

// Opening the same design again: the window's reactions recalculate the design in hand,
// 1,000 modifications, each time the load changes the chassis or engine selection.
void BM_LoadDesignOverItself(benchmark::State& state) {
  DesignWithMods& design = Design();
  if (!design.Loaded()) state.SkipWithError("the design did not load");
  for (auto _ : state) {
    if (!velk::LoadDesign(design.Window(), design.DesignFile()).done) state.SkipWithError("the load stopped");
  }
  state.counters["mods"] = static_cast<double>(design.Window().ChosenMods.Count());
}
BENCHMARK(BM_LoadDesignOverItself)->Unit(benchmark::kMillisecond);

// Opening it after New, which leaves only the final recalculation with modifications.
void BM_LoadDesignAfterNew(benchmark::State& state) {
  DesignWithMods& design = Design();
  for (auto _ : state) {
    state.PauseTiming();
    design.Window().NewDesign();
    state.ResumeTiming();
    if (!velk::LoadDesign(design.Window(), design.DesignFile()).done) state.SkipWithError("the load stopped");
  }
  state.counters["mods"] = static_cast<double>(design.Window().ChosenMods.Count());
}
BENCHMARK(BM_LoadDesignAfterNew)->Unit(benchmark::kMillisecond);

// The floor: reading the file and splitting it into its fields.
void BM_ReadDesignFieldsFloor(benchmark::State& state) {
  DesignWithMods& design = Design();
  for (auto _ : state) {
    std::ifstream in(design.DesignFile(), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    const std::string bytes = std::move(content).str();
    velk::FieldReader fields(bytes);
    int count = 0;
    while (fields.ReadField()) ++count;
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(BM_ReadDesignFieldsFloor)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Reading the catalogue again while a design of 100 modifications is shown, and putting
// the design back, headless (what Books > Reload Catalogue and a changed book do): on the
// shipped catalogue with a book of 31 more modifications beside it, and on a catalogue of
// about 100,000 records.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench_design.h"
#include "files/design_session.h"

namespace {

constexpr int kDesignMods = 100;

// The shipped books, and a book "Bench" of more modifications named by the master file.
void WriteShippedWithMore(const velk::bench::BenchFolder& folder, int more_mods) {
  for (const auto& file : std::filesystem::directory_iterator(VELK_DATA))
    std::filesystem::copy_file(file.path(), folder.Path() / file.path().filename(),
                               std::filesystem::copy_options::overwrite_existing);
  std::string book;
  for (int i = 0; i < more_mods; ++i) {
    book += "M,1,\"Bench Mod " + std::to_string(i) +
            "\",1,1,1,\"Level\",\"Accel < AccelMax + 1\",\"Accel = Accel + Level;Cost = Cost + 2 * Level\"\r\n";
  }
  folder.Write("Bench.dat", book);
  std::ofstream(folder.Path() / "Velk.dat", std::ios::binary | std::ios::app) << "B,\"Bench\"\r\n";
}

// The first kDesignMods of the list, chosen as the user's Add would.
void ChooseFirst(velk::DesignEditor& window) {
  const std::vector<std::string> rows = window.Field("ModList").rows;
  for (std::size_t i = 0; i < rows.size() && i < kDesignMods; ++i) {
    window.Window().SelectText(window.Field("ModList"), rows[i]);
    window.AddModification();
  }
}

void TimeReload(benchmark::State& state, const velk::bench::BenchFolder& folder) {
  velk::ScriptedDialogs dialogs;
  velk::DesignEditor window(dialogs, folder.Path());
  velk::DesignSession session(window);
  session.StartUp();
  ChooseFirst(window);
  if (window.ChosenMods.Count() != kDesignMods) state.SkipWithError("the design lacks modifications");
  for (auto _ : state) {
    const std::vector<std::string> lost = session.ReloadCatalogue();
    if (!lost.empty() || window.ChosenMods.Count() != kDesignMods) state.SkipWithError("the reload lost entries");
  }
}

void BM_ReloadShipped(benchmark::State& state) {
  const velk::bench::BenchFolder folder("reload-shipped", 0);
  WriteShippedWithMore(folder, 31);
  TimeReload(state, folder);
}
BENCHMARK(BM_ReloadShipped)->Unit(benchmark::kMillisecond);

// 25,000 chassis of two engines each and 25,000 modifications.
void BM_Reload100kRecords(benchmark::State& state) {
  const velk::bench::BenchFolder folder("reload-100k", 0);
  folder.Write("Velk.dat", velk::bench::GeneratedBook(25000, 25000));
  TimeReload(state, folder);
}
BENCHMARK(BM_Reload100kRecords)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The watcher's part of a catalogue of thousands of books: watching them all, as start-up
// and every reload do (one look at each file, the watches set), and a settle's look
// after a save, with the save of one book seen through to the watcher's telling.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ui/catalogue_watcher.h"

namespace {

// A folder of count books, made once for each count.
std::vector<std::filesystem::path> Books(const QTemporaryDir& folder, int count) {
  std::vector<std::filesystem::path> books;
  for (int i = 0; i < count; ++i) {
    const std::filesystem::path book =
        std::filesystem::path(folder.path().toStdString()) / ("Book " + std::to_string(i) + ".dat");
    if (!std::filesystem::exists(book))
      std::ofstream(book, std::ios::binary) << "M,1,\"Winch\",1,1,0,\"\",\"\",\"\"\r\n";
    books.push_back(book);
  }
  return books;
}

void BM_Watch(benchmark::State& state) {
  QTemporaryDir folder;
  const std::vector<std::filesystem::path> books = Books(folder, static_cast<int>(state.range(0)));
  velk::ui::CatalogueWatcher watcher;
  for (auto _ : state) watcher.Watch(books);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Watch)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

// From the save of one book to the watcher's telling: two settling times of waiting (the
// files must stand still), and the window's thread's time spent looking, which is what
// the user feels; the counter gives that thread time alone.
void BM_SaveToTold(benchmark::State& state) {
  QTemporaryDir folder;
  const std::vector<std::filesystem::path> books = Books(folder, static_cast<int>(state.range(0)));
  velk::ui::CatalogueWatcher watcher;
  QEventLoop waiting;
  watcher.on_changed = [&waiting] {
    waiting.quit();
    return true;
  };
  double busy_ms = 0;
  for (auto _ : state) {
    watcher.Watch(books);
    std::ofstream(books[books.size() / 2], std::ios::binary | std::ios::app) << "\r\n";
    const std::clock_t start = std::clock();
    waiting.exec();
    busy_ms += 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  }
  state.counters["cpu_ms_per_save"] = benchmark::Counter(busy_ms / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SaveToTold)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

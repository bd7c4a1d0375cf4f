// Loading a large generated catalogue, against the floor of merely counting the lines
// of the same bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "catalogue/catalogue.h"

namespace {

// About 100,000 records in one book: chassis, each with two engines, and modifications.
std::string GeneratedBook() {
  std::string book = "# generated for the benchmark\r\n";
  // Each pass adds four records, one chassis, two engines and one modification, so 25,000 passes
  // give 100,000 records after the # line.
  for (int i = 0; i < 25000; ++i) {
    const std::string chassis = "Chassis " + std::to_string(i);
    book += "C,1,\"" + chassis + "\",4,8,2,0,6,30,0,-1,0,\"driver + 3\",\"two doors\",0,\"N\",\"\",50\r\n";
    book += "E,\"" + chassis + "\",\"Gasoline\",100,160,8,14,60,300,2,8.5,14,60,25\r\n";
    book += "E,\"" + chassis + "\",\"Electric\",80,120,10,16,40,200,4,12.25,20,30,35\r\n";
    book += "M,2,\"Mod " + std::to_string(i) + "\",1,1.1,0,\"Level\",\"Level < 4\","
            "\"Accel = Accel + Level;Cost = Cost + 2 * Level;CFUsed = CFUsed + Level\"\r\n";
  }
  return book;
}

class GeneratedFolder {
 public:
  GeneratedFolder() {
    path_ = std::filesystem::temp_directory_path() / "velk-catalogue-bench";
    std::filesystem::create_directories(path_);
    // The text is also kept in memory because both benchmarks take its size for their throughput.
    bytes_ = GeneratedBook();
    // Velk.dat holds a single B record naming Big, and the bulk goes to Big.dat. Each stream is a
    // temporary that closes at the end of its statement, so both files are closed when the
    // constructor returns.
    std::ofstream(path_ / "Velk.dat", std::ios::binary) << "B,\"Big\"\r\n";
    std::ofstream(path_ / "Big.dat", std::ios::binary) << bytes_;
  }
  ~GeneratedFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& Path() const { return path_; }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::filesystem::path path_;
  std::string bytes_;
};

// Built on the first call and shared by both benchmarks; the static's destructor deletes the
// directory at normal exit.
const GeneratedFolder& Folder() {
  static GeneratedFolder folder;
  return folder;
}

void BM_LoadCatalogue(benchmark::State& state) {
  // Fetched before the loop, so generating and writing the files stay out of the timing.
  const GeneratedFolder& folder = Folder();
  for (auto _ : state) {
    // A new catalogue in each pass keeps records from piling up across loads; its construction and
    // destruction are timed too.
    velk::Catalogue catalogue;
    catalogue.ProgramFolder = folder.Path();
    velk::CatalogueLoader(catalogue, [](const std::string&) {}).LoadCatalogue(velk::kMasterBook);
    benchmark::DoNotOptimize(catalogue.ModCatalogue.Count());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(folder.Bytes().size()));
}
BENCHMARK(BM_LoadCatalogue)->Unit(benchmark::kMillisecond);

// The floor: reading the same file and counting its lines.
void BM_CountLinesFloor(benchmark::State& state) {
  const GeneratedFolder& folder = Folder();
  for (auto _ : state) {
    std::ifstream in(folder.Path() / "Big.dat", std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    const std::string bytes = std::move(content).str();
    // The count is 100,001, the # line included; DoNotOptimize keeps the compiler from dropping
    // the unused result.
    benchmark::DoNotOptimize(std::count(bytes.begin(), bytes.end(), '\n'));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(folder.Bytes().size()));
}
BENCHMARK(BM_CountLinesFloor)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

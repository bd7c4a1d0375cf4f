/*
 * Builds the throwaway program folders and designs that benchmarks run on. A BenchFolder writes a
 * Velk.dat under the temp directory and deletes the directory with itself, while BenchDesign opens
 * an editor on such a folder and chooses its modifications through the list. GeneratedBook only
 * returns text, which a caller can pass to Write to replace the folder's book.
 */
#include "bench_design.h"

#include <fstream>
#include <string>
#include <vector>

namespace velk::bench {

// Folders alive at the same time need different names or counts, since that pair alone picks the
// directory: "export-bench" with 100 gives "velk-export-bench-100".
BenchFolder::BenchFolder(std::string_view name, int mod_count)
    : path_(std::filesystem::temp_directory_path() /
            ("velk-" + std::string(name) + "-" + std::to_string(mod_count))) {
  std::filesystem::create_directories(path_);
  std::string master =
      "C,1,\"Hauler\",3,4,2,1,10,20000,1,-1,1,\"driver + 1\",\"two doors\",1,\"N\",\"\",40\r\n"
      "E,\"Hauler\",\"Diesel\",100,120,8,30000,50,30000,2,8.5,10,40,10\r\n";
  for (int i = 0; i < mod_count; ++i) {
    master += "M,1,\"Mod " + std::to_string(i) + "\"," + std::to_string(1 + i % 3) +
              ",1,1,\"Level\",\"Accel < AccelMax + 1\",\"Accel = Accel + Level;Cost = Cost + 2 * Level\"\r\n";
  }
  Write("Velk.dat", master);
}

BenchFolder::~BenchFolder() {
  // The error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void BenchFolder::Write(std::string_view file, std::string_view bytes) const {
  std::ofstream out(path_ / std::string(file), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string GeneratedBook(int chassis_count, int mod_count) {
  static constexpr const char* kWords[] = {"Armour", "Cargo", "Engine", "Sensor", "Hull", "Turbo", "Drone", "Mount"};
  std::string book = "# generated for the benchmarks\r\n";
  for (int i = 0; i < chassis_count; ++i) {
    const std::string chassis = "Chassis " + std::to_string(i);
    book += "C,1,\"" + chassis + "\",4,8,2,0,6,30,0,-1,0,\"driver + 3\",\"two doors\",0,\"N\",\"\",50\r\n";
    book += "E,\"" + chassis + "\",\"Gasoline\",100,160,8,14,60,300,2,8.5,14,60,25\r\n";
    book += "E,\"" + chassis + "\",\"Electric\",80,120,10,16,40,200,4,12.25,20,30,35\r\n";
  }
  for (int i = 0; i < mod_count; ++i) {
    // The word pairs repeat after 64 names and the number keeps each name unique: i = 10 gives
    // "Engine Cargo 10".
    const std::string name = std::string(kWords[i % 8]) + " " + kWords[(i / 8) % 8] + " " + std::to_string(i);
    book += "M,2,\"" + name + "\",1,1.1,0,\"Level\",\"Level < 4\","
            "\"Accel = Accel + Level;Cost = Cost + 2 * Level;CFUsed = CFUsed + Level\"\r\n";
  }
  return book;
}

void ChooseEveryModification(DesignEditor& window) {
  // Walks a copy, so the loop holds even if a choice changes ModList's rows.
  for (const std::string& row : std::vector<std::string>(window.Field("ModList").rows)) {
    window.Window().SelectText(window.Field("ModList"), row);
    window.AddModification();
  }
}

// folder_ is declared before window_, so the files exist before the editor opens them and outlive
// it.
BenchDesign::BenchDesign(std::string_view name, int mod_count) : folder_(name, mod_count) {
  window_ = std::make_unique<DesignEditor>(dialogs_, folder_.Path());
  window_->StartUp();
  ChooseEveryModification(*window_);
}

}  // namespace velk::bench

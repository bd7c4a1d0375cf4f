/*
 * Sets up once per process what fuzz targets reuse on each input. The first StartedWindow call
 * makes FuzzFolder write both books before StartUp runs on them; later calls return the same
 * window, so changes one input makes to it stay for the next.
 */
#include "fuzz_support.h"

#include <memory>

#include <fstream>
#include <unistd.h>

namespace velk::fuzz {

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  // Truncating matters when a process id recurs: a longer old file would otherwise keep its tail.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

const std::filesystem::path& FuzzFolder() {
  static const std::filesystem::path folder = [] {
    // The process id keeps parallel runs apart: process 4321 uses velk-fuzz-4321.
    auto path = std::filesystem::temp_directory_path() / ("velk-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    WriteFile(path / "Velk.dat",
              "B,\"Core\"\r\n"
              "C,1,\"Buggy\",3,4,2,1,10,20,1,-1,1,\"driver\",\"door\",1,\"N\",\"\",40\r\n"
              "E,\"Buggy\",\"Petrol\",100,120,8,10,50,100,2,8.5,10,40,10\r\n"
              "M,4,\"Plating\",1,1.5,2,\"Plates\",\"Level < 3\",\"Armour = Armour + Level;Global.p = Level\"\r\n"
              "M,1,\"Flip\",2,1,0,\"\",\"\",\"Drone = 1 - Drone\"\r\n");
    WriteFile(path / "Core.dat",
              "C,17,\"Bike\",3,4,2,1,10,20,1,0,1,\"rider\",\"open\",1,\"N\",\"\",10\r\n"
              "E,\"Bike\",\"Electric\",60,80,5,8,10,25,4,3,5,8,3\r\n");
    return path;
  }();
  return folder;
}

ScriptedDialogs& FuzzDialogs() {
  static ScriptedDialogs dialogs;
  dialogs.messages.clear();
  return dialogs;
}

DesignEditor& StartedWindow() {
  static const std::unique_ptr<DesignEditor> window = [] {
    auto started = std::make_unique<DesignEditor>(FuzzDialogs(), FuzzFolder());
    started->StartUp();
    return started;
  }();
  // Repeated here because the initialiser runs only once: this also drops messages from start-up.
  FuzzDialogs();
  return *window;
}

}  // namespace velk::fuzz

// A whole catalogue folder made of the input: the master file and up to eight books,
// A.dat to H.dat, separated by NUL bytes, so that books can name one another in any
// shape. The folder is loaded, the book manager registers, moves every book and
// records the choice, and the folder is loaded again as the program does after it.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "catalogue/book_manager.h"
#include "catalogue/catalogue.h"
#include "fuzz_support.h"

namespace {

constexpr std::array<std::string_view, 8> kBooks = {"A", "B", "C", "D", "E", "F", "G", "H"};

void WriteFolder(const std::filesystem::path& folder, std::string_view input) {
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::size_t part = 0;
  for (std::size_t start = 0; start <= input.size() && part <= kBooks.size(); ++part) {
    const std::size_t end = std::min(input.find('\0', start), input.size());
    const std::string name = part == 0 ? std::string(velk::kMasterBook) : std::string(kBooks[part - 1]);
    velk::fuzz::WriteFile(folder / (name + ".dat"), input.substr(start, end - start));
    start = end + 1;
  }
}

void Load(velk::Catalogue& catalogue) {
  velk::CatalogueLoader(catalogue, [](const std::string&) {}).LoadCatalogue(velk::kMasterBook);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto folder = velk::fuzz::FuzzFolder() / "folder";
  WriteFolder(folder, input);
  velk::Catalogue catalogue;
  catalogue.ProgramFolder = folder;
  Load(catalogue);
  velk::BookManager manager(catalogue, [](const std::string&) {});
  manager.Open();
  while (!manager.UnusedRows().empty()) {
    manager.SelectUnused(0);
    manager.AddSelected();
  }
  if (!manager.UsedRows().empty()) {
    manager.SelectUsed(0);
    manager.RemoveSelected();
  }
  manager.Ok();
  Load(catalogue);
  return 0;
}

// The catalogue loader on a master file and a book made of the input: the input's
// first NUL byte, if any, separates the two.
#include <cstdint>
#include <string_view>

#include "catalogue/catalogue.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const auto folder = velk::fuzz::FuzzFolder() / "catalogue";
  std::filesystem::create_directories(folder);
  velk::fuzz::WriteFile(folder / "Velk.dat", input.substr(0, split));
  velk::fuzz::WriteFile(folder / "Book.dat", split == std::string_view::npos ? "" : input.substr(split + 1));
  velk::Catalogue catalogue;
  catalogue.ProgramFolder = folder;
  velk::CatalogueLoader(catalogue, [](const std::string&) {}).LoadCatalogue(velk::kMasterBook);
  return 0;
}

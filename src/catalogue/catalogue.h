// The catalogue collections and the loader that fills them from the master file
// "Velk.dat" and, depth first, every book that it names.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "catalogue/book_file.h"
#include "catalogue/finding.h"
#include "catalogue/keyed_collection.h"
#include "catalogue/records.h"

namespace velk {

inline constexpr std::string_view kMasterBook = "Velk";
// Far deeper than any real catalogue nests its books, and shallow enough for the stack.
inline constexpr int kMaxBookNesting = 64;

struct Catalogue {
  std::filesystem::path ProgramFolder;
  KeyedCollection<std::string> BooksInUse;  // first item "All", then books as their loading began
  KeyedCollection<std::string> BooksUnused;
  KeyedCollection<ChassisPtr> ChassisCatalogue;
  KeyedCollection<ModPtr> ModCatalogue;
};

using ShowMessage = std::function<void(const std::string&)>;

// Puts in chassis's place a copy that also holds engine, unless the chassis holds one of
// that name already: the record itself stays as its book has it, for whoever shares it.
void AddEngineToCopy(ChassisPtr& chassis, EnginePtr engine, std::string_view name);

// What a catalogue author's checker wants to hear of a load; the program itself does
// not listen.
class LoadListener {
 public:
  enum class RecordKind { Chassis, Engine, Mod };
  virtual ~LoadListener() = default;
  // A record was read from file at line; kept is false when an earlier record of the
  // same name won. For engines, chassis names the chassis that takes it.
  virtual void RecordRead(RecordKind kind, const std::string& name, const std::string& chassis,
                          const std::filesystem::path& file, int line, bool kept) = 0;
  // Where the limit and effect scripts of a modification that was kept begin.
  virtual void ScriptsRead(const std::string& /*mod*/, const SourcePlace& /*limit*/,
                           const SourcePlace& /*effect*/) {}
  // A failure that the loader showed as a message, in the checker's form, or a warning
  // that it did not show (a number field that holds no number).
  virtual void Problem(const Finding& /*finding*/) {}
  // The loader showed a message.
  virtual void MessageShown() {}
  // A book's file is about to be read, its records from the first.
  virtual void BookOpened(const std::filesystem::path& /*file*/) {}
  // A book line at named_at named the book, whose file is the one found, or none.
  virtual void BookNamed(const std::string& /*book*/, const SourcePlace& /*named_at*/,
                         const std::optional<std::filesystem::path>& /*file*/) {}
};

class CatalogueLoader {
 public:
  CatalogueLoader(Catalogue& catalogue, ShowMessage show_message, LoadListener* listener = nullptr)
      : catalogue_(catalogue), show_message_(std::move(show_message)), listener_(listener) {}

  // Starts again from four empty collections, then loads the master book.
  void LoadCatalogue(std::string_view master_book);
  // Reads one book into the collections as they stand; reports its own failures and
  // never throws.
  void LoadBook(std::string_view book_name);

 private:
  Catalogue& catalogue_;
  ShowMessage show_message_;
  LoadListener* listener_;
  struct BookReading {
    bool in_progress = false;
    std::uint64_t additions_when_done = 0;  // additions_ when its last reading ended
  };
  // The files read since the catalogue was emptied, the records added to it since, and
  // how deep the books now being read include one another.
  std::unordered_map<std::string, BookReading> books_read_;
  std::uint64_t additions_ = 0;
  int nesting_ = 0;
  // The book line that names the book to be read next.
  SourcePlace naming_place_;
  // The chassis records this loader made, which it alone may still write.
  std::unordered_map<const ChassisClass*, std::shared_ptr<ChassisClass>> made_;

  // The chassis that an engine line names, writable: a chassis this loader read is its
  // own, and one that the catalogue held before is replaced by a copy, since scratch
  // copies of a design share its records.
  ChassisClass& Taking(ChassisPtr& chassis);
  void Show(const std::string& text);
  void ReadRecords(const std::string& book, const std::filesystem::path& file, std::string_view content);
};

}  // namespace velk

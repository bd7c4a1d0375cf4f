#include <map>
#include <utility>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/field_reader.h"
#include "catalogue/file_bytes.h"
#include "catalogue/record_reader.h"
#include "catalogue/record_scanner.h"
#include "text/message_text.h"

namespace velk {
namespace {

// Why a line is passed over, with the kind that its author may have meant.
std::string UnknownKindReason(char kind) {
  const std::string reason =
      "a line that begins with " + QuotedForMessage(std::string(1, kind)) + " is no record and is passed over";
  const char upper = kind >= 'a' && kind <= 'z' ? static_cast<char>(kind - 'a' + 'A') : kind;
  if (upper == 'C' || upper == 'E' || upper == 'M') {
    return reason + "; did you mean " + QuotedForMessage(std::string(1, upper)) + "?";
  }
  return reason + "; records begin with B, b, C, E or M (or 0 to 3), comments with #";
}

bool BlankToLineEnd(std::string_view text, std::size_t start) {
  const std::size_t end = text.find('\n', start);
  const std::size_t content = text.find_first_not_of(" \t\r", start);
  return content == std::string_view::npos || content >= end;
}

// The failures of one book, told to a listener once the whole book has been read: the
// failure that stopped its loading with what that cost, and those that the rest of the
// book would have stopped at, each engine without its chassis with where that chassis
// stands after it.
class BookFailures {
 public:
  void Add(Finding finding, const std::string& missing_chassis) {
    failures_.push_back({std::move(finding), FoldCase(missing_chassis)});
  }
  bool Stopped() const { return !failures_.empty(); }
  // A record of the rest of the book, which the stop kept out of the catalogue.
  void Lost(int first_line, int last_line) {
    if (lost_records_++ == 0) first_lost_line_ = first_line;
    last_lost_line_ = last_line;
  }
  void ChassisDefined(const std::string& name, int line) { chassis_lines_.try_emplace(FoldCase(name), line); }
  bool DefinesChassis(const std::string& name) const { return chassis_lines_.contains(FoldCase(name)); }

  void Tell(LoadListener& listener) const {
    for (std::size_t i = 0; i < failures_.size(); ++i) {
      Finding finding = failures_[i].finding;
      if (auto chassis = chassis_lines_.find(failures_[i].missing_chassis);
          !failures_[i].missing_chassis.empty() && chassis != chassis_lines_.end()) {
        finding.reason += " but at line " + std::to_string(chassis->second);
      }
      if (i == 0 && lost_records_ > 0) finding.reason += "; " + LostText();
      listener.Problem(finding);
    }
  }

 private:
  std::string LostText() const {
    const std::string lines = first_lost_line_ == last_lost_line_
                                  ? "line " + std::to_string(first_lost_line_) + " was"
                                  : "lines " + std::to_string(first_lost_line_) + "\u2013" +
                                        std::to_string(last_lost_line_) + " were";
    return lines + " not read: " + std::to_string(lost_records_) +
           (lost_records_ == 1 ? " record" : " records");
  }

  struct Failure {
    Finding finding;
    std::string missing_chassis;  // folded; empty for other failures
  };
  std::vector<Failure> failures_;
  int lost_records_ = 0;
  int first_lost_line_ = 0;
  int last_lost_line_ = 0;
  std::map<std::string, int> chassis_lines_;  // the first line of each chassis after the stop
};

}  // namespace

void CatalogueLoader::LoadCatalogue(std::string_view master_book) {
  catalogue_.BooksInUse.Clear();
  catalogue_.BooksUnused.Clear();
  catalogue_.ChassisCatalogue.Clear();
  catalogue_.ModCatalogue.Clear();
  books_read_.clear();
  additions_ = 0;
  naming_place_ = {};
  made_.clear();
  LoadBook(master_book);
}

void CatalogueLoader::LoadBook(std::string_view book_name) {
  const std::string book(book_name);
  if (book == kMasterBook) {
    catalogue_.BooksInUse.Add("All", "All");
  } else {
    catalogue_.BooksInUse.Add(book, book);
  }
  // The book line that named this book, for the failures that keep it from being read.
  const SourcePlace named_at = std::exchange(naming_place_, {});
  if (!IsSafeBookName(book)) {
    const std::string message = "The book name " + QuotedForMessage(book) +
                                " is not a file name in the program folder; the book is not read.";
    Show(message);
    if (listener_) listener_->Problem({named_at, Severity::Error, message});
    return;
  }
  const std::optional<std::filesystem::path> found = FindBookFile(catalogue_.ProgramFolder, book);
  if (listener_ && !named_at.file.empty()) listener_->BookNamed(book, named_at, found);
  if (!found) return;
  const std::filesystem::path& file = *found;
  const std::string file_label = file.filename().string();
  // A book named again is read again, since a record that needed another book's chassis
  // may get in now. When nothing was added since its last complete reading, that
  // reading would add nothing either (the first definition of every name wins) and is
  // passed over, which keeps chains of books that name each other twice linear. A book
  // still being read is not read inside itself: that ends books that include one another.
  const auto [reading, first_time] = books_read_.try_emplace(file.string());
  if (!first_time && (reading->second.in_progress || reading->second.additions_when_done == additions_)) return;
  // A reading that stops before its records ends here.
  reading->second.additions_when_done = additions_;
  if (nesting_ >= kMaxBookNesting) {
    const std::string reason = "books include one another more than " + std::to_string(kMaxBookNesting) +
                               " deep; " + file_label + " is not read.";
    Show("Error reading " + file_label + ": " + reason);
    if (listener_) listener_->Problem({named_at, Severity::Error, reason});
    return;
  }

  std::string failure;
  const std::optional<std::string> content = ReadFileBytes(file, failure);
  if (!content) {
    Show("Error reading " + file_label + ": " + failure);
    if (listener_) listener_->Problem({{file_label, 0, 0}, Severity::Error, failure});
    return;
  }

  if (listener_) listener_->BookOpened(file);
  ++nesting_;
  reading->second.in_progress = true;
  ReadRecords(book, file, *content);
  --nesting_;
  // Looked up again: the books read inside this one may have moved the entry.
  BookReading& done = books_read_[file.string()];
  done.in_progress = false;
  done.additions_when_done = additions_;
}

void AddEngineToCopy(ChassisPtr& chassis, EnginePtr engine, std::string_view name) {
  auto with_engine = std::make_shared<ChassisClass>(*chassis);
  if (with_engine->EngineC.Add(std::move(engine), name)) chassis = std::move(with_engine);
}

ChassisClass& CatalogueLoader::Taking(ChassisPtr& chassis) {
  auto made = made_.find(chassis.get());
  if (made == made_.end()) {
    auto copy = std::make_shared<ChassisClass>(*chassis);
    made = made_.emplace(copy.get(), copy).first;
    chassis = std::move(copy);
  }
  return *made->second;
}

void CatalogueLoader::Show(const std::string& text) {
  show_message_(text);
  if (listener_) listener_->MessageShown();
}

void CatalogueLoader::ReadRecords(const std::string& book, const std::filesystem::path& file,
                                  std::string_view content) {
  const std::string file_label = file.filename().string();
  RecordScanner records(content);
  FieldReader& fields = records.Fields();
  auto place_of = [&](std::size_t offset) {
    return SourcePlace{file_label, fields.LineAt(offset), fields.ColumnAt(offset)};
  };
  if (listener_) {
    records.OnUnknownKind([&](std::size_t start) {
      if (!BlankToLineEnd(content, start))
        listener_->Problem({place_of(start), Severity::Warning, UnknownKindReason(content[start])});
    });
  }
  const RecordDoubt doubt = [&](std::size_t offset, bool line_only, const std::string& reason) {
    SourcePlace place = place_of(offset);
    if (line_only) place.column = 0;
    listener_->Problem({place, Severity::Warning, reason});
  };
  RecordReader record(fields, content, listener_ ? &doubt : nullptr);
  auto report = [&](LoadListener::RecordKind kind, const std::string& name, const std::string& chassis,
                    bool kept) {
    if (kept) ++additions_;
    if (listener_) listener_->RecordRead(kind, name, chassis, file, records.RecordLine(), kept);
  };
  // A failure stops the loading of the book. A listener still hears of the rest of it,
  // read as far as each record goes and kept out of the catalogue, and of what the stop
  // cost.
  BookFailures failures;
  auto read_record = [&](RecordKind kind, bool lost) {
    switch (kind) {
      case RecordKind::Book: {
        const std::string name = record.Text("book name");
        record.End();
        if (lost) break;
        if (listener_) naming_place_ = place_of(record.LastOffset());
        LoadBook(name);
        break;
      }
      case RecordKind::UnusedBook: {
        const std::string name = record.Text("book name");
        record.End();
        if (!lost) catalogue_.BooksUnused.Add(name, name);
        break;
      }
      case RecordKind::Chassis: {
        auto chassis = ReadChassis(record);
        record.End();
        if (lost) {
          failures.ChassisDefined(chassis->ChassisName, records.RecordLine());
          break;
        }
        chassis->Book = book;
        const bool kept = catalogue_.ChassisCatalogue.Add(chassis, chassis->ChassisName);
        if (kept) made_.emplace(chassis.get(), chassis);
        report(LoadListener::RecordKind::Chassis, chassis->ChassisName, "", kept);
        break;
      }
      case RecordKind::Engine: {
        std::string chassis_name;
        std::size_t chassis_offset = 0;
        auto engine = ReadEngine(record, chassis_name, chassis_offset);
        record.End();
        ChassisPtr* chassis = catalogue_.ChassisCatalogue.Find(chassis_name);
        if (!chassis && !(lost && failures.DefinesChassis(chassis_name))) {
          BookFailure failure("the engine " + QuotedForMessage(engine->EngineName) + " names the chassis " +
                                  QuotedForMessage(chassis_name) + ", which is not defined before it",
                              chassis_offset);
          failure.missing_chassis = chassis_name;
          throw failure;
        }
        if (lost) break;
        engine->Book = book;
        const bool kept = Taking(*chassis).EngineC.Add(engine, engine->EngineName);
        report(LoadListener::RecordKind::Engine, engine->EngineName, chassis_name, kept);
        break;
      }
      case RecordKind::Mod: {
        std::size_t limit_offset = 0;
        auto mod = ReadMod(record, limit_offset);
        const std::size_t expr_offset = record.LastOffset();
        record.End();
        if (lost) break;
        mod->Book = book;
        const bool kept = catalogue_.ModCatalogue.Add(mod, mod->ModName);
        report(LoadListener::RecordKind::Mod, mod->ModName, "", kept);
        if (listener_ && kept && !record.QuoteBroken()) {
          const SourcePlace limit_place = place_of(limit_offset);
          listener_->ScriptsRead(mod->ModName, limit_place, place_of(expr_offset));
        }
        break;
      }
    }
  };
  while (const std::optional<RecordKind> kind = records.Next()) {
    const bool lost = failures.Stopped();
    record.Begin(records.RecordStart(), *kind);
    try {
      read_record(*kind, lost);
    } catch (const BookFailure& failure) {
      const int line = records.RecordLine();
      if (!lost) Show("Error reading " + file_label + ", line " + std::to_string(line) + ": " + failure.what());
      if (!listener_) break;
      // The record's own line, as the message says, and the column of the field at fault
      // when the field stands on that line.
      SourcePlace place = place_of(failure.offset);
      if (place.line != line) place = {file_label, line, 0};
      failures.Add({place, Severity::Error, failure.what()}, failure.missing_chassis);
      record.End();
    }
    if (lost) failures.Lost(records.RecordLine(), fields.LineAt(fields.Position() - 1));
  }
  if (listener_) failures.Tell(*listener_);
}

}  // namespace velk

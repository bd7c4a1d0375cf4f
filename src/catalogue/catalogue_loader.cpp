#include <cfloat>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <utility>

#include "catalogue/catalogue.h"
#include "catalogue/field_reader.h"
#include "catalogue/file_bytes.h"
#include "catalogue/record_scanner.h"
#include "text/message_text.h"
#include "text/number_text.h"

namespace velk {
namespace {

// A failure that stops the reading of one book (the third group of load failures), at
// the field where it was found.
class BookFailure : public std::runtime_error {
 public:
  BookFailure(const std::string& what, std::size_t offset) : std::runtime_error(what), offset(offset) {}
  std::size_t offset;  // in the book's text
};

// Hears of a number field whose text is no number: the loader reads what it can of it,
// which a book's author would want to know.
using NumberWarning = std::function<void(std::size_t offset, const std::string& reason)>;

// Reads the fields of one record, naming the field in its failures.
class RecordReader {
 public:
  RecordReader(FieldReader& fields, std::string_view text, const NumberWarning* warn)
      : fields_(fields), text_(text), warn_(warn) {}

  std::string_view Field(std::string_view field_name) {
    auto field = fields_.ReadField();
    if (!field) {
      throw BookFailure(
          "the file ends in the middle of a record (field " + std::string(field_name) + " is missing)",
          text_.size());
    }
    last_offset_ = static_cast<std::size_t>(field->data() - text_.data());
    return *field;
  }
  std::string Text(std::string_view field_name) { return std::string(Field(field_name)); }
  // Where the field read last begins in the book's text.
  std::size_t LastOffset() const { return last_offset_; }

  // A field whose text is not a number reads as 0; only a number beyond the field's
  // range stops the book.
  int16_t Int16(std::string_view field_name) {
    const std::string_view text = Field(field_name);
    auto value = RoundToInt16(ReadLeadingNumber(text));
    if (!value) throw Overflow(field_name, text, "a 16-bit");
    WarnUnlessNumber(field_name, text, *value);
    return *value;
  }
  int32_t Int32(std::string_view field_name) {
    const std::string_view text = Field(field_name);
    auto value = RoundToInt32(ReadLeadingNumber(text));
    if (!value) throw Overflow(field_name, text, "a 32-bit");
    WarnUnlessNumber(field_name, text, *value);
    return *value;
  }
  float Float(std::string_view field_name) {
    const std::string_view text = Field(field_name);
    const double value = ReadLeadingNumber(text);
    if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) throw Overflow(field_name, text, "a float");
    WarnUnlessNumber(field_name, text, value);
    return static_cast<float>(value);
  }

 private:
  BookFailure Overflow(std::string_view field_name, std::string_view text, std::string_view kind) const {
    return BookFailure("overflow: " + QuotedForMessage(text) + " does not fit " + std::string(kind) +
                           " number (field " + std::string(field_name) + ")",
                       last_offset_);
  }
  void WarnUnlessNumber(std::string_view field_name, std::string_view text, double value) const {
    if (!warn_ || ParseNumberInvariant(text)) return;
    (*warn_)(last_offset_, "the field " + std::string(field_name) + " holds " + QuotedForMessage(text) +
                               ", which is not a number; it reads as " + FormatNumberInvariant(value));
  }

  FieldReader& fields_;
  std::string_view text_;
  const NumberWarning* warn_;
  std::size_t last_offset_ = 0;
};

ChassisPtr ReadChassis(RecordReader& in) {
  auto c = std::make_shared<ChassisClass>();
  c->ChassisType = in.Int16("ChassisType");
  c->ChassisName = in.Text("ChassisName");
  c->Handling = in.Int16("Handling");
  c->OffRoad = in.Int16("OffRoad");
  c->Body = in.Int16("Body");
  c->Armour = in.Int16("Armour");
  c->CF = in.Int16("CF");
  c->CFMax = in.Int16("CFMax");
  c->Autonav = in.Int16("Autonav");
  c->Pilot = in.Int16("Pilot");
  c->Sensor = in.Int16("Sensor");
  c->Seating = in.Text("Seating");
  c->Entry = in.Text("Entry");
  c->SetupTime = in.Int16("SetupTime");
  c->TOL = in.Text("TOL");
  c->Other = in.Text("Other");
  c->Cost = in.Int16("Cost");
  return c;
}

EnginePtr ReadEngine(RecordReader& in, std::string& chassis_name, std::size_t& chassis_offset) {
  auto e = std::make_shared<EngineClass>();
  chassis_name = in.Text("chassis");
  chassis_offset = in.LastOffset();
  e->EngineName = in.Text("EngineName");
  e->Speed = in.Int16("Speed");
  e->SpeedMax = in.Int16("SpeedMax");
  e->Accel = in.Int16("Accel");
  e->AccelMax = in.Int16("AccelMax");
  e->Load = in.Int32("Load");
  e->LoadMax = in.Int32("LoadMax");
  e->Sig = in.Int16("Sig");
  e->Economy = in.Float("Economy");
  e->EconomyMax = in.Float("EconomyMax");
  e->Fuel = in.Int16("Fuel");
  e->Cost = in.Int16("Cost");
  return e;
}

// The limit's place in the book's text goes to limit_offset; the effect script is the last field.
ModPtr ReadMod(RecordReader& in, std::size_t& limit_offset) {
  auto m = std::make_shared<ModClass>();
  m->ModType = in.Int16("ModType");
  m->ModName = in.Text("ModName");
  m->Priority = in.Int16("Priority");
  m->Markup = in.Float("Markup");
  m->Level = in.Int16("Level");
  m->Label = in.Text("Label");
  m->limit = in.Text("limit");
  limit_offset = in.LastOffset();
  m->expr = in.Text("expr");
  return m;
}

}  // namespace

bool IsSafeBookName(std::string_view name) {
  if (name == "." || name == ".." || name.find("..") != std::string_view::npos) return false;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

std::filesystem::path BookFile(const std::filesystem::path& program_folder, std::string_view name) {
  return program_folder / (std::string(name) + ".dat");
}

void CatalogueLoader::LoadCatalogue(std::string_view master_book) {
  catalogue_.BooksInUse.Clear();
  catalogue_.BooksUnused.Clear();
  catalogue_.ChassisCatalogue.Clear();
  catalogue_.ModCatalogue.Clear();
  books_read_.clear();
  additions_ = 0;
  naming_place_ = {};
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
    show_message_(message);
    if (listener_) listener_->Problem({named_at, Severity::Error, message});
    return;
  }
  const std::filesystem::path file = BookFile(catalogue_.ProgramFolder, book);
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return;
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
    show_message_("Error reading " + file_label + ": " + reason);
    if (listener_) listener_->Problem({named_at, Severity::Error, reason});
    return;
  }

  std::string failure;
  const std::optional<std::string> content = ReadFileBytes(file, failure);
  if (!content) {
    show_message_("Error reading " + file_label + ": " + failure);
    if (listener_) listener_->Problem({{file_label, 0, 0}, Severity::Error, failure});
    return;
  }

  ++nesting_;
  reading->second.in_progress = true;
  RecordScanner records(*content);
  auto place_of = [&](std::size_t offset) {
    return SourcePlace{file_label, records.Fields().LineAt(offset), records.Fields().ColumnAt(offset)};
  };
  const NumberWarning warn = [&](std::size_t offset, const std::string& reason) {
    listener_->Problem({place_of(offset), Severity::Warning, reason});
  };
  RecordReader record(records.Fields(), *content, listener_ ? &warn : nullptr);
  auto report = [&](LoadListener::RecordKind kind, const std::string& name, const std::string& chassis,
                    bool kept) {
    if (kept) ++additions_;
    if (listener_) listener_->RecordRead(kind, name, chassis, file, records.RecordLine(), kept);
  };
  try {
    while (const std::optional<RecordKind> kind = records.Next()) {
      switch (*kind) {
        case RecordKind::Book: {
          const std::string name = record.Text("book name");
          if (listener_) naming_place_ = place_of(record.LastOffset());
          LoadBook(name);
          break;
        }
        case RecordKind::UnusedBook: {
          const std::string name = record.Text("book name");
          catalogue_.BooksUnused.Add(name, name);
          break;
        }
        case RecordKind::Chassis: {
          ChassisPtr chassis = ReadChassis(record);
          chassis->Book = book;
          const bool kept = catalogue_.ChassisCatalogue.Add(chassis, chassis->ChassisName);
          report(LoadListener::RecordKind::Chassis, chassis->ChassisName, "", kept);
          break;
        }
        case RecordKind::Engine: {
          std::string chassis_name;
          std::size_t chassis_offset = 0;
          EnginePtr engine = ReadEngine(record, chassis_name, chassis_offset);
          engine->Book = book;
          ChassisPtr* chassis = catalogue_.ChassisCatalogue.Find(chassis_name);
          if (!chassis) {
            throw BookFailure("the engine " + QuotedForMessage(engine->EngineName) + " names the chassis " +
                                  QuotedForMessage(chassis_name) + ", which is not defined before it",
                              chassis_offset);
          }
          const bool kept = (*chassis)->EngineC.Add(engine, engine->EngineName);
          report(LoadListener::RecordKind::Engine, engine->EngineName, chassis_name, kept);
          break;
        }
        case RecordKind::Mod: {
          std::size_t limit_offset = 0;
          ModPtr mod = ReadMod(record, limit_offset);
          const std::size_t expr_offset = record.LastOffset();
          mod->Book = book;
          const bool kept = catalogue_.ModCatalogue.Add(mod, mod->ModName);
          report(LoadListener::RecordKind::Mod, mod->ModName, "", kept);
          if (listener_ && kept) {
            // In the order of the text: lines are counted on from the place asked before,
            // and going back counts again from the start of the book.
            const SourcePlace limit_place = place_of(limit_offset);
            listener_->ScriptsRead(mod->ModName, limit_place, place_of(expr_offset));
          }
          break;
        }
      }
    }
  } catch (const BookFailure& failure) {
    show_message_("Error reading " + file_label + ", line " + std::to_string(records.RecordLine()) + ": " +
                  failure.what());
    if (listener_) {
      // The record's own line, as the message says, and the column of the field at fault
      // when the field stands on that line.
      SourcePlace place = place_of(failure.offset);
      if (place.line != records.RecordLine()) place = {file_label, records.RecordLine(), 0};
      listener_->Problem({place, Severity::Error, failure.what()});
    }
  }
  --nesting_;
  // Looked up again: the books read inside this one may have moved the entry.
  BookReading& done = books_read_[file.string()];
  done.in_progress = false;
  done.additions_when_done = additions_;
}

}  // namespace velk

#include <cfloat>
#include <cmath>
#include <stdexcept>

#include "catalogue/catalogue.h"
#include "catalogue/field_reader.h"
#include "catalogue/file_bytes.h"
#include "catalogue/record_scanner.h"
#include "text/message_text.h"
#include "text/number_text.h"

namespace velk {
namespace {

// A failure that stops the reading of one book (the third group of load failures).
class BookFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the fields of one record, naming the field in its failures.
class RecordReader {
 public:
  explicit RecordReader(FieldReader& fields) : fields_(fields) {}

  std::string_view Field(std::string_view field_name) {
    auto field = fields_.ReadField();
    if (!field) {
      throw BookFailure("the file ends in the middle of a record (field " + std::string(field_name) +
                        " is missing)");
    }
    return *field;
  }
  std::string Text(std::string_view field_name) { return std::string(Field(field_name)); }

  // A field whose text is not a number reads as 0; only a number beyond the field's
  // range stops the book.
  int16_t Int16(std::string_view field_name) {
    const std::string_view text = Field(field_name);
    auto value = RoundToInt16(ReadLeadingNumber(text));
    if (!value) throw Overflow(field_name, text, "a 16-bit");
    return *value;
  }
  int32_t Int32(std::string_view field_name) {
    const std::string_view text = Field(field_name);
    auto value = RoundToInt32(ReadLeadingNumber(text));
    if (!value) throw Overflow(field_name, text, "a 32-bit");
    return *value;
  }
  float Float(std::string_view field_name) {
    const std::string_view text = Field(field_name);
    const double value = ReadLeadingNumber(text);
    if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) throw Overflow(field_name, text, "a float");
    return static_cast<float>(value);
  }

 private:
  static BookFailure Overflow(std::string_view field_name, std::string_view text, std::string_view kind) {
    return BookFailure("overflow: " + QuotedForMessage(text) + " does not fit " + std::string(kind) +
                       " number (field " + std::string(field_name) + ")");
  }

  FieldReader& fields_;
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

EnginePtr ReadEngine(RecordReader& in, std::string& chassis_name) {
  auto e = std::make_shared<EngineClass>();
  chassis_name = in.Text("chassis");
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

ModPtr ReadMod(RecordReader& in) {
  auto m = std::make_shared<ModClass>();
  m->ModType = in.Int16("ModType");
  m->ModName = in.Text("ModName");
  m->Priority = in.Int16("Priority");
  m->Markup = in.Float("Markup");
  m->Level = in.Int16("Level");
  m->Label = in.Text("Label");
  m->limit = in.Text("limit");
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
  LoadBook(master_book);
}

void CatalogueLoader::LoadBook(std::string_view book_name) {
  const std::string book(book_name);
  if (book == kMasterBook) {
    catalogue_.BooksInUse.Add("All", "All");
  } else {
    catalogue_.BooksInUse.Add(book, book);
  }
  if (!IsSafeBookName(book)) {
    show_message_("The book name " + QuotedForMessage(book) +
                  " is not a file name in the program folder; the book is not read.");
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
    show_message_("Error reading " + file_label + ": books include one another more than " +
                  std::to_string(kMaxBookNesting) + " deep; " + file_label + " is not read.");
    return;
  }

  std::string failure;
  const std::optional<std::string> content = ReadFileBytes(file, failure);
  if (!content) {
    show_message_("Error reading " + file_label + ": " + failure);
    return;
  }

  ++nesting_;
  reading->second.in_progress = true;
  RecordScanner records(*content);
  RecordReader record(records.Fields());
  auto report = [&](LoadListener::RecordKind kind, const std::string& name, const std::string& chassis,
                    bool kept) {
    if (kept) ++additions_;
    if (listener_) listener_->RecordRead(kind, name, chassis, file, records.RecordLine(), kept);
  };
  try {
    while (const std::optional<RecordKind> kind = records.Next()) {
      switch (*kind) {
        case RecordKind::Book:
          LoadBook(record.Text("book name"));
          break;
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
          EnginePtr engine = ReadEngine(record, chassis_name);
          engine->Book = book;
          ChassisPtr* chassis = catalogue_.ChassisCatalogue.Find(chassis_name);
          if (!chassis) {
            throw BookFailure("the engine " + QuotedForMessage(engine->EngineName) + " names the chassis " +
                              QuotedForMessage(chassis_name) + ", which is not defined before it");
          }
          const bool kept = (*chassis)->EngineC.Add(engine, engine->EngineName);
          report(LoadListener::RecordKind::Engine, engine->EngineName, chassis_name, kept);
          break;
        }
        case RecordKind::Mod: {
          ModPtr mod = ReadMod(record);
          mod->Book = book;
          const bool kept = catalogue_.ModCatalogue.Add(mod, mod->ModName);
          report(LoadListener::RecordKind::Mod, mod->ModName, "", kept);
          break;
        }
      }
    }
  } catch (const BookFailure& failure) {
    show_message_("Error reading " + file_label + ", line " + std::to_string(records.RecordLine()) + ": " +
                  failure.what());
  }
  --nesting_;
  // Looked up again: the books read inside this one may have moved the entry.
  BookReading& done = books_read_[file.string()];
  done.in_progress = false;
  done.additions_when_done = additions_;
}

}  // namespace velk

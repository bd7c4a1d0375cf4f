#include <cfloat>
#include <cmath>
#include <stdexcept>

#include "catalogue/catalogue.h"
#include "catalogue/field_reader.h"
#include "catalogue/file_bytes.h"
#include "text/number_text.h"

namespace velk {
namespace {

// A failure that stops the reading of one book (the third group of load failures).
class BookFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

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
    return BookFailure("overflow: " + Quoted(text) + " does not fit " + std::string(kind) + " number (field " +
                       std::string(field_name) + ")");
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
    show_message_("The book name " + Quoted(book) +
                  " is not a file name in the program folder; the book is not read.");
    return;
  }
  const std::filesystem::path file = BookFile(catalogue_.ProgramFolder, book);
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return;
  if (!books_being_read_.insert(file.string()).second) return;

  const std::string file_label = file.filename().string();
  std::string failure;
  const std::optional<std::string> content = ReadFileBytes(file, failure);
  if (!content) {
    show_message_("Error reading " + file_label + ": " + failure);
    books_being_read_.erase(file.string());
    return;
  }

  FieldReader fields(*content);
  RecordReader record(fields);
  std::size_t record_start = 0;
  auto report = [&](LoadListener::RecordKind kind, const std::string& name, const std::string& chassis,
                    bool kept) {
    if (listener_) listener_->RecordRead(kind, name, chassis, file, fields.LineAt(record_start), kept);
  };
  try {
    while (!fields.AtEnd()) {
      record_start = fields.Position();
      const char kind = fields.ReadChar();
      if (kind == '\r' || kind == '\n') continue;
      if (kind == '#') {
        fields.SkipPastLineFeed();
        continue;
      }
      const bool known = kind == 'B' || kind == '0' || kind == 'b' || kind == 'C' || kind == '1' ||
                         kind == 'E' || kind == '2' || kind == 'M' || kind == '3';
      if (!known) {
        fields.SkipPastLineFeed();
        continue;
      }
      if (!fields.AtEnd()) fields.ReadChar();  // the separator after the kind character

      switch (kind) {
        case 'B':
        case '0':
          LoadBook(record.Text("book name"));
          break;
        case 'b': {
          const std::string name = record.Text("book name");
          catalogue_.BooksUnused.Add(name, name);
          break;
        }
        case 'C':
        case '1': {
          ChassisPtr chassis = ReadChassis(record);
          chassis->Book = book;
          const bool kept = catalogue_.ChassisCatalogue.Add(chassis, chassis->ChassisName);
          report(LoadListener::RecordKind::Chassis, chassis->ChassisName, "", kept);
          break;
        }
        case 'E':
        case '2': {
          std::string chassis_name;
          EnginePtr engine = ReadEngine(record, chassis_name);
          engine->Book = book;
          ChassisPtr* chassis = catalogue_.ChassisCatalogue.Find(chassis_name);
          if (!chassis) {
            throw BookFailure("the engine " + Quoted(engine->EngineName) + " names the chassis " +
                              Quoted(chassis_name) + ", which is not defined before it");
          }
          const bool kept = (*chassis)->EngineC.Add(engine, engine->EngineName);
          report(LoadListener::RecordKind::Engine, engine->EngineName, chassis_name, kept);
          break;
        }
        default: {
          ModPtr mod = ReadMod(record);
          mod->Book = book;
          const bool kept = catalogue_.ModCatalogue.Add(mod, mod->ModName);
          report(LoadListener::RecordKind::Mod, mod->ModName, "", kept);
          break;
        }
      }
    }
  } catch (const BookFailure& failure) {
    show_message_("Error reading " + file_label + ", line " + std::to_string(fields.LineAt(record_start)) +
                  ": " + failure.what());
  }
  books_being_read_.erase(file.string());
}

}  // namespace velk

// The reader of design files of every format version. It restores the design into the
// window's controls the way the user would make it, so that every selection and check
// runs the window's own reaction.
#include <array>
#include <cfloat>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "catalogue/field_reader.h"
#include "catalogue/file_bytes.h"
#include "files/design_file.h"
#include "files/resolve_reference.h"
#include "text/message_text.h"
#include "text/number_text.h"
#include "workspace/main_window.h"

namespace velk {
namespace {

// A load that stops silently. What it says is for the companion tool, which tells its
// user where a file went wrong.
class LoadStop : public std::runtime_error {
 public:
  LoadStop(int line, const std::string& what) : std::runtime_error(what), line(line) {}
  int line;
};

// What the file holds besides the name, the chassis, the engine and the modifications.
struct FormatVersion {
  bool multipliers = false;        // from 1.2
  bool seating_and_entry = false;  // from 1.26
  bool books = false;              // from 1.4
};

// The number from the header's seventh character on, compared as a 32-bit float.
FormatVersion VersionOf(std::string_view header) {
  const double number = ReadLeadingNumber(header.size() > 6 ? header.substr(6) : std::string_view());
  const float version = std::fabs(number) > FLT_MAX ? static_cast<float>(std::copysign(INFINITY, number))
                                                    : static_cast<float>(number);
  return {version >= 1.2f, version >= 1.26f, version >= 1.4f};
}

class DesignReader {
 public:
  explicit DesignReader(std::string_view content) : content_(content), fields_(content) {}

  std::optional<std::string_view> Header() { return fields_.ReadField(); }

  std::string Text(const std::string& what) {
    const std::size_t start = fields_.Position();
    const auto field = fields_.ReadField();
    if (!field) throw StopAt(start, "the file ends before " + what);
    return std::string(*field);
  }
  double Number(const std::string& what) {
    const std::size_t start = fields_.Position();
    const std::string text = Text(what);
    const auto number = ParseNumberInvariant(text);
    if (!number) throw StopAt(start, what + " holds " + QuotedForMessage(text) + ", which is not a number");
    return *number;
  }
  float Single(const std::string& what) {
    const std::size_t start = fields_.Position();
    const double number = Number(what);
    if (std::fabs(number) > FLT_MAX) throw StopAt(start, what + " is too large");
    return static_cast<float>(number);
  }
  int16_t Int16(const std::string& what) {
    const std::size_t start = fields_.Position();
    const auto level = RoundToInt16(Number(what));
    if (!level) throw StopAt(start, what + " lies beyond -32768..32767");
    return *level;
  }
  // A file whose rest is only blanks and line ends has ended: the line end after the
  // last line, or an empty line an editor left there, is no modification line.
  bool AtEnd() const {
    return content_.find_first_not_of(" \t\r\n", fields_.Position()) == std::string_view::npos;
  }
  std::size_t Position() const { return fields_.Position(); }
  LoadStop StopAt(std::size_t start, const std::string& what) const {
    return LoadStop(fields_.LineAt(start), what);
  }

 private:
  std::string_view content_;
  FieldReader fields_;
};

// A chassis or an engine as the file names it; one that is passed over gives way to
// the first row of its list.
struct Reference {
  std::string name;
  bool usable = true;
};

Reference ReadReference(MainWindow& window, DesignReader& reader, FormatVersion version, int16_t kind,
                        const std::string& what) {
  if (!version.books) return {reader.Text("the " + what + "'s name"), true};
  const std::string book = reader.Text("the " + what + "'s book");
  std::string name = reader.Text("the " + what + "'s name");
  const bool usable = ResolveCatalogueEntry(window, kind, book, name);
  return {std::move(name), usable};
}

// A usable entry is selected when a row holds exactly its name, case counting; when
// none does, the selection stays as the list's rebuilding left it.
void SelectEntry(WindowModel& model, Control& list, const Reference& reference) {
  if (reference.usable) {
    model.SelectText(list, reference.name);
  } else {
    model.Select(list, 0);
  }
}

// The file does not say whether a saved seating or entry was the user's own text. One
// that differs from the chassis's own must have been, and it is kept as such so that the
// recalculations after the load show it as it was saved.
void RestoreOwnText(MainWindow& window, std::string_view field, const std::string& text,
                    const std::string& chassis_text, std::string& own_text) {
  window.Window().SetText(window.Field(field), text);
  own_text = OwnText(text, chassis_text);
}

void RestoreSeatingAndEntry(MainWindow& window, DesignReader& reader) {
  const ChassisPtr* chassis =
      window.catalogue.ChassisCatalogue.Find(window.Field("ChassisList").SelectedText());
  const std::string seating = reader.Text("the seating");
  RestoreOwnText(window, "Seating", seating, chassis ? (*chassis)->Seating : std::string(),
                 window.SeatingOverride);
  const std::string entry = reader.Text("the entry");
  RestoreOwnText(window, "Entry", entry, chassis ? (*chassis)->Entry : std::string(), window.EntryOverride);
}

// A number of 0 or less leaves its check box and factor as they are; checking a box runs
// its reaction, which makes its factor controls usable.
void RestoreMultipliers(MainWindow& window, DesignReader& reader) {
  const int16_t ambulance = reader.Int16("the ambulance multiplier");
  std::array<float, std::size(kDesignMultipliers)> factors;
  for (std::size_t i = 0; i < factors.size(); ++i) {
    factors[i] = reader.Single("the " + std::string(kDesignMultipliers[i].factor) + " multiplier");
  }
  WindowModel& model = window.Window();
  if (ambulance > 0) model.SetCheck(window.Field(kAmbulanceBox), 1);
  for (std::size_t i = 0; i < factors.size(); ++i) {
    if (factors[i] <= 0) continue;
    model.SetCheck(window.Field(kDesignMultipliers[i].check_box), 1);
    model.SetText(window.Field(kDesignMultipliers[i].factor), FormatSingle(factors[i]));
  }
}

void RestoreModification(MainWindow& window, DesignReader& reader, FormatVersion version) {
  const std::size_t line_start = reader.Position();
  const std::string book = version.books ? reader.Text("a modification's book") : std::string();
  const int16_t level = reader.Int16("a modification's level");
  const std::string name = reader.Text("a modification's name");
  if (version.books && !ResolveCatalogueEntry(window, kModReference, book, name)) return;

  const ModPtr* found = window.catalogue.ModCatalogue.Find(name);
  if (!found) throw reader.StopAt(line_start, "the catalogue has no modification " + QuotedForMessage(name));
  const ModPtr mod = *found;
  if (!window.ChosenMods.Add(mod, mod->ModName)) {
    throw reader.StopAt(line_start, "the modification " + QuotedForMessage(name) + " is named twice");
  }
  // The level lives in the catalogue's own record, as the modification list keeps it.
  mod->Level = level;
  window.Window().AddRow(window.Field("Mods"), mod->ModName);
}

void RestoreDesign(MainWindow& window, DesignReader& reader, FormatVersion version) {
  WindowModel& model = window.Window();
  // A level typed for the design on screen must not land in the loaded one.
  window.EndLevelEntry();
  model.SetText(window.Field("VName"), reader.Text("the design's name"));
  model.Select(window.Field("ChassisFilter"), 0);
  window.ChassisFilter_change();

  const Reference chassis = ReadReference(window, reader, version, kChassisReference, "chassis");
  // The file's chassis is shown whatever the book filter hid, and also when its book
  // was loaded only now.
  if (chassis.usable) window.BringChassisIntoList(chassis.name);
  SelectEntry(model, window.Field("ChassisList"), chassis);
  // The engine is resolved against the chassis just selected, before its engines are listed.
  const Reference engine = ReadReference(window, reader, version, kEngineReference, "engine");
  window.ChassisList_Click();
  SelectEntry(model, window.Field("EngineList"), engine);

  if (version.seating_and_entry) RestoreSeatingAndEntry(window, reader);
  if (version.multipliers) RestoreMultipliers(window, reader);

  model.ClearRows(window.Field("Mods"));
  window.ChosenMods.Clear();
  while (!reader.AtEnd()) RestoreModification(window, reader, version);
  window.Recalc();
}

std::string FullPath(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(file, error);
  return (error ? file : full).string();
}

DesignFileResult ReadDesignInto(MainWindow& window, const std::filesystem::path& file) {
  const std::string full_path = FullPath(file);
  // Only a regular file is read, so that a device or a pipe chosen by mistake cannot hold
  // the program; why it cannot be read is the file's, the message the design's.
  std::string failure;
  const std::optional<std::string> content = ReadFileBytes(file, failure);
  if (!content) return {false, full_path + " cannot be opened."};

  DesignReader reader(*content);
  const auto header = reader.Header();
  // A file that ends before its first field stops the load as any early end does.
  if (!header) return {false, full_path + " is empty."};
  if (!header->starts_with("Velk")) return {false, full_path + " is not a valid Velk file."};
  try {
    const ReadingOneFile reading(window);
    RestoreDesign(window, reader, VersionOf(*header));
    return {true, {}};
  } catch (const LoadStop& stop) {
    return {false, "Loading " + full_path + " stopped at line " + std::to_string(stop.line) + ": " +
                       stop.what() + "."};
  }
}

}  // namespace

DesignFileResult LoadDesign(MainWindow& window, const std::filesystem::path& file) {
  // Every stop is told once, naming the file and, past the first field, the line and
  // why: a window that looks complete after a load that stopped would be saved over
  // the whole design.
  const DesignFileResult result = ReadDesignInto(window, file);
  if (!result.done) window.Dialogs().Message(result.reason);
  return result;
}

}  // namespace velk

// The writer of design files: the newest layout, one group a line with CR LF, texts in
// double quotes, numbers bare with "." whatever the user's locale.
#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <stdexcept>

#include "catalogue/file_bytes.h"
#include "files/design_file.h"
#include "workspace/field_numbers.h"
#include "workspace/main_window.h"

namespace velk {
namespace {

// Why a save stopped; it completes "The design was not saved: ".
class SaveStop : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How the text is made: for the file, where whatever cannot be written stops the save,
// or as the design's state, which every window has (see DesignStateText).
enum class Writing { File, State };

// The format has no escape: a double quote inside a text would end the field early
// when the file is read back, and what follows it would be lost.
std::string Quoted(Writing writing, std::string_view field, std::string text) {
  if (writing == Writing::State) {
    std::replace(text.begin(), text.end(), '"', '\'');
  } else if (text.find('"') != std::string::npos) {
    throw SaveStop("the " + std::string(field) + " '" + text +
                   "' holds a double quote, and double quotes cannot be saved in a design file");
  }
  return '"' + text + '"';
}

std::string Line(std::initializer_list<std::string> fields) {
  std::string line;
  for (const std::string& field : fields) {
    if (!line.empty()) line += ',';
    line += field;
  }
  return line + "\r\n";
}

// The shortest text that reads back as the same 32-bit float, in plain decimal notation
// as the format writes every number.
std::string SingleText(float value) {
  if (value == 0) return "0";
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

bool Checked(const Control& box) { return box.check_state == 1; }

// An unchecked multiplier is written as 0 whatever its factor field holds.
std::string FactorText(Writing writing, MainWindow& window, const DesignMultiplier& multiplier) {
  if (!Checked(window.Field(multiplier.check_box))) return "0";
  const Control& factor = window.Field(multiplier.factor);
  const std::optional<double> number = FieldNumberIfAny(factor);
  if (!number || std::fabs(*number) > FLT_MAX) {
    if (writing == Writing::State) return "0";
    throw SaveStop(factor.name + " holds '" + factor.text + "', which is not a multiplier");
  }
  return SingleText(static_cast<float>(*number));
}

std::string MultiplierLine(Writing writing, MainWindow& window) {
  std::string line = Checked(window.Field(kAmbulanceBox)) ? "1" : "0";
  for (const DesignMultiplier& multiplier : kDesignMultipliers) {
    line += "," + FactorText(writing, window, multiplier);
  }
  return line + "\r\n";
}

// The book of the selected chassis and of its selected engine; empty in the state's
// writing when there is none.
struct Books {
  std::string chassis;
  std::string engine;
};

Books SelectedBooks(Writing writing, MainWindow& window, const std::string& chassis_name,
                    const std::string& engine_name) {
  try {
    if (window.Field("ChassisList").selected < 0) throw SaveStop("no chassis is selected");
    if (window.Field("EngineList").selected < 0) throw SaveStop("no engine is selected");
    const ChassisPtr* chassis = window.catalogue.ChassisCatalogue.Find(chassis_name);
    if (!chassis) throw SaveStop("the chassis '" + chassis_name + "' is not in the catalogue");
    const EnginePtr* engine = (*chassis)->EngineC.Find(engine_name);
    if (!engine) throw SaveStop("the chassis '" + chassis_name + "' has no engine '" + engine_name + "'");
    return {(*chassis)->Book, (*engine)->Book};
  } catch (const SaveStop&) {
    if (writing == Writing::State) return {};
    throw;
  }
}

std::string DesignText(Writing writing, MainWindow& window) {
  const std::string& chassis_name = window.Field("ChassisList").SelectedText();
  const std::string& engine_name = window.Field("EngineList").SelectedText();
  const Books books = SelectedBooks(writing, window, chassis_name, engine_name);

  std::string text = Line({'"' + std::string(kDesignHeader) + '"'});
  text += Line({Quoted(writing, "design name", window.Field("VName").text)});
  text += Line({Quoted(writing, "chassis's book", books.chassis), Quoted(writing, "chassis name", chassis_name)});
  text += Line({Quoted(writing, "engine's book", books.engine), Quoted(writing, "engine name", engine_name)});
  text += Line({Quoted(writing, "seating", window.Field("Seating").text)});
  text += Line({Quoted(writing, "entry", window.Field("Entry").text)});
  text += MultiplierLine(writing, window);
  for (const auto& entry : window.ChosenMods) {
    const ModClass& mod = *entry.item;
    text += Line({Quoted(writing, "book of the modification '" + mod.ModName + "'", mod.Book),
                  std::to_string(mod.Level), Quoted(writing, "modification name", mod.ModName)});
  }
  return text;
}

// The new content goes beside the file first and takes its place only when whole, so
// that a write that fails leaves the earlier design as it was.
void ReplaceFile(const std::filesystem::path& file, const std::string& content) {
  ReplacementFile replacement(file);
  replacement.Write(content);
  if (!replacement.Commit()) throw SaveStop(replacement.Failure());
}

}  // namespace

DesignFileResult SaveDesign(MainWindow& window, const std::filesystem::path& file) {
  try {
    ReplaceFile(file, DesignText(Writing::File, window));
    return {true, {}};
  } catch (const SaveStop& stop) {
    return {false, "The design was not saved: " + std::string(stop.what()) + "."};
  }
}

DesignFileResult SavedDesignText(MainWindow& window, std::string& text) {
  try {
    text = DesignText(Writing::File, window);
    return {true, {}};
  } catch (const SaveStop& stop) {
    return {false, "The design was not saved: " + std::string(stop.what()) + "."};
  }
}

std::string DesignStateText(MainWindow& window) { return DesignText(Writing::State, window); }

}  // namespace velk

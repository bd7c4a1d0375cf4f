// The design file's layouts read into a Design and the newest one written from it.
#include "files/design_text.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <stdexcept>

#include "catalogue/field_reader.h"
#include "files/design_file.h"
#include "text/message_text.h"
#include "text/number_text.h"

namespace velk {
namespace {

// A read that stops where the file cannot be read on.
class ReadStop : public std::runtime_error {
 public:
  ReadStop(int line, int column, const std::string& what)
      : std::runtime_error(what), line(line), column(column) {}
  int line;
  int column;
};

// The number from the header's seventh character on, compared as a 32-bit float.
DesignLayout LayoutOf(std::string_view header) {
  const double number = ReadLeadingNumber(header.size() > 6 ? header.substr(6) : std::string_view());
  const float version = std::fabs(number) > FLT_MAX ? static_cast<float>(std::copysign(INFINITY, number))
                                                    : static_cast<float>(number);
  return {version >= 1.4f, version >= 1.26f, version >= 1.2f};
}

class FieldsOfDesign {
 public:
  explicit FieldsOfDesign(std::string_view content) : content_(content), fields_(content) {}

  std::optional<std::string_view> Header() { return fields_.ReadField(); }

  std::string Text(const std::string& what) {
    const std::size_t start = fields_.Position();
    const auto field = fields_.ReadField();
    if (!field) throw StopAt(start, "the file ends before " + what);
    return std::string(*field);
  }
  // An empty number field reads as 0, as in the catalogue's files, whose field reader
  // design files share.
  double Number(const std::string& what) {
    const std::size_t start = fields_.Position();
    const std::string text = Text(what);
    if (text.empty()) return 0;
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
  int Line() const { return fields_.LineAt(fields_.Position()); }
  ReadStop StopAt(std::size_t start, const std::string& what) const {
    return ReadStop(fields_.LineAt(start), fields_.ColumnAt(start), what);
  }

 private:
  std::string_view content_;
  FieldReader fields_;
};

DesignEntry ReadEntry(FieldsOfDesign& fields, const DesignLayout& layout, const std::string& what) {
  DesignEntry entry;
  if (layout.books) entry.book = fields.Text("the " + what + "'s book");
  entry.name = fields.Text("the " + what + "'s name");
  return entry;
}

// A number of 0 or less sets nothing: Open leaves such a multiplier as it was.
void ReadMultipliers(FieldsOfDesign& fields, Design& design) {
  const int16_t ambulance = fields.Int16("the ambulance multiplier");
  std::array<float, kMultiplierCount> factors{};
  for (std::size_t i = 1; i < kMultiplierCount; ++i) {
    factors[i] = fields.Single("the " + std::string(kMultiplierControls[i].factor) + " multiplier");
  }
  if (ambulance > 0) design.multipliers[0].check = 1;
  for (std::size_t i = 1; i < kMultiplierCount; ++i) {
    if (factors[i] <= 0) continue;
    design.multipliers[i].check = 1;
    design.multipliers[i].factor = factors[i];
  }
}

void ReadParts(FieldsOfDesign& fields, DesignRead& read, DesignPart& part) {
  Design& design = read.design;
  part = DesignPart::Name;
  design.name = fields.Text("the design's name");
  part = DesignPart::Chassis;
  read.lines.chassis = fields.Line();
  design.chassis = ReadEntry(fields, read.layout, "chassis");
  part = DesignPart::Engine;
  read.lines.engine = fields.Line();
  design.engine = ReadEntry(fields, read.layout, "engine");
  if (read.layout.seating_and_entry) {
    part = DesignPart::Seating;
    design.seating = fields.Text("the seating");
    part = DesignPart::Entry;
    design.entry = fields.Text("the entry");
  }
  if (read.layout.multipliers) {
    part = DesignPart::Multipliers;
    ReadMultipliers(fields, design);
  }
  part = DesignPart::Modification;
  while (!fields.AtEnd()) {
    const int line = fields.Line();
    DesignModification mod;
    if (read.layout.books) mod.book = fields.Text("a modification's book");
    mod.level = fields.Int16("a modification's level");
    mod.name = fields.Text("a modification's name");
    design.mods.push_back(std::move(mod));
    read.lines.mods.push_back(line);
  }
}

// How a text is written: for the file, where whatever it cannot hold stops the save,
// or as the design's state, which every design has.
enum class Writing { File, State };

class WriteStop : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class FactorStop : public WriteStop {
 public:
  using WriteStop::WriteStop;
};

// The format has no escape: a double quote inside a text would end the field early
// when the file is read back, and what follows it would be lost.
std::string Quoted(Writing writing, std::string_view field, std::string text) {
  if (writing == Writing::State) {
    std::replace(text.begin(), text.end(), '"', '\'');
  } else if (text.find('"') != std::string::npos) {
    throw WriteStop("the " + std::string(field) + " '" + text +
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

// An unchecked multiplier is written as 0 whatever its factor.
std::string FactorText(Writing writing, const DesignMultiplier& multiplier, std::string_view label) {
  if (multiplier.check != 1) return "0";
  if (!multiplier.factor || std::fabs(*multiplier.factor) > FLT_MAX) {
    if (writing == Writing::State) return "0";
    throw FactorStop("the " + std::string(label) + " factor is not a multiplier");
  }
  return SingleText(static_cast<float>(*multiplier.factor));
}

std::string MultiplierLine(Writing writing, const Design& design) {
  std::string line = design.multipliers[0].check == 1 ? "1" : "0";
  for (std::size_t i = 1; i < kMultiplierCount; ++i) {
    line += "," + FactorText(writing, design.multipliers[i], kMultiplierControls[i].label);
  }
  return line + "\r\n";
}

std::string TextOf(Writing writing, const Design& design) {
  std::string text = Line({'"' + std::string(kDesignHeader) + '"'});
  text += Line({Quoted(writing, "design name", design.name)});
  text += Line({Quoted(writing, "chassis's book", design.chassis.book),
                Quoted(writing, "chassis name", design.chassis.name)});
  text += Line({Quoted(writing, "engine's book", design.engine.book),
                Quoted(writing, "engine name", design.engine.name)});
  text += Line({Quoted(writing, "seating", design.seating)});
  text += Line({Quoted(writing, "entry", design.entry)});
  text += MultiplierLine(writing, design);
  for (const DesignModification& mod : design.mods) {
    text += Line({Quoted(writing, "book of the modification '" + mod.name + "'", mod.book),
                  std::to_string(mod.level), Quoted(writing, "modification name", mod.name)});
  }
  return text;
}

}  // namespace

DesignHeader CheckDesignHeader(std::string_view content) {
  FieldsOfDesign fields(content);
  const auto header = fields.Header();
  if (!header) return DesignHeader::Empty;
  return header->starts_with("Velk") ? DesignHeader::Valid : DesignHeader::Foreign;
}

DesignRead ReadDesignText(std::string_view content) {
  FieldsOfDesign fields(content);
  DesignRead read;
  const auto header = fields.Header();
  read.layout = LayoutOf(header.value_or(std::string_view()));
  DesignPart part = DesignPart::Name;
  try {
    ReadParts(fields, read, part);
  } catch (const ReadStop& stop) {
    read.stop = DesignStop{part, stop.line, stop.column, stop.what()};
  }
  return read;
}

DesignText WriteDesignText(const Design& design) {
  try {
    return {TextOf(Writing::File, design), {}, false};
  } catch (const FactorStop& stop) {
    return {{}, stop.what(), true};
  } catch (const WriteStop& stop) {
    return {{}, stop.what(), false};
  }
}

std::string DesignStateText(const Design& design) { return TextOf(Writing::State, design); }

std::string FixedNumberText(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace velk

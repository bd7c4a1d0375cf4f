// The records' fields by name, as scripts reach them. Names compare exactly, with
// regard to case; texts go out between single quotes and numbers as numbers of the
// field's own type.
#include <cfloat>
#include <charconv>
#include <cmath>
#include <optional>
#include <variant>

#include "catalogue/records.h"
#include "text/number_text.h"

namespace velk {
namespace {

// Pairs the name that a script uses with a pointer to the member itself. The variant lists the
// four types that a reachable field may have; a field of a fifth type needs an alternative here
// and handling in both FieldReader and FieldWriter.
template <class Record>
struct NamedField {
  std::string_view name;
  std::variant<int16_t Record::*, int32_t Record::*, float Record::*, std::string Record::*> member;
};

// EngineC and Book have no entry, so a script reads them as the empty value and cannot assign
// them. The order here is also the order of ChassisFieldNames.
constexpr NamedField<ChassisClass> kChassisFields[] = {
    {"ChassisType", &ChassisClass::ChassisType},
    {"ChassisName", &ChassisClass::ChassisName},
    {"Handling", &ChassisClass::Handling},
    {"OffRoad", &ChassisClass::OffRoad},
    {"Body", &ChassisClass::Body},
    {"Armour", &ChassisClass::Armour},
    {"CF", &ChassisClass::CF},
    {"CFMax", &ChassisClass::CFMax},
    {"Autonav", &ChassisClass::Autonav},
    {"Pilot", &ChassisClass::Pilot},
    {"Sensor", &ChassisClass::Sensor},
    {"Seating", &ChassisClass::Seating},
    {"Entry", &ChassisClass::Entry},
    {"SetupTime", &ChassisClass::SetupTime},
    {"TOL", &ChassisClass::TOL},
    {"Other", &ChassisClass::Other},
    {"Cost", &ChassisClass::Cost},
};

// Book has no entry here, though kModFields has one. Load and LoadMax are the 32-bit fields: they
// take 40000, which Speed, a 16-bit field, refuses.
constexpr NamedField<EngineClass> kEngineFields[] = {
    {"EngineName", &EngineClass::EngineName},
    {"Speed", &EngineClass::Speed},
    {"SpeedMax", &EngineClass::SpeedMax},
    {"Accel", &EngineClass::Accel},
    {"AccelMax", &EngineClass::AccelMax},
    {"Load", &EngineClass::Load},
    {"LoadMax", &EngineClass::LoadMax},
    {"Sig", &EngineClass::Sig},
    {"Economy", &EngineClass::Economy},
    {"EconomyMax", &EngineClass::EconomyMax},
    {"Fuel", &EngineClass::Fuel},
    {"Cost", &EngineClass::Cost},
};

// The scripts are reached as "Limit" and "Expr", with a capital letter.
constexpr NamedField<ModClass> kModFields[] = {
    {"ModType", &ModClass::ModType}, {"ModName", &ModClass::ModName}, {"Priority", &ModClass::Priority},
    {"Markup", &ModClass::Markup},   {"Level", &ModClass::Level},     {"Label", &ModClass::Label},
    {"Limit", &ModClass::limit},     {"Expr", &ModClass::expr},       {"Book", &ModClass::Book},
};

template <class Record, std::size_t N>
std::vector<std::string> NamesOf(const NamedField<Record> (&fields)[N]) {
  std::vector<std::string> names;
  for (const NamedField<Record>& field : fields) names.emplace_back(field.name);
  return names;
}

// Null stands for an unknown name, which both callers test before use. Otherwise the pointer leads
// into a constant table that lasts as long as the program.
template <class Record, std::size_t N>
const NamedField<Record>* FindField(const NamedField<Record> (&fields)[N], std::string_view name) {
  for (const NamedField<Record>& field : fields) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

// A single-precision field goes out as the number its 7 significant digits show, as a
// single-precision value reads in the window, not with the binary tail of its widening.
double WidenSingle(float value) {
  // Seven digits with sign, point and exponent, such as -1.234567e-38, fill at most 13 characters,
  // so the write cannot run out of room and its error code is not looked at.
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 7);
  double widened = 0;
  // to_chars sets no closing zero, so written.ptr marks the end. A stored 0.1f, which widens to
  // about 0.10000000149, is written as 0.1 and read back as the double nearest 0.1; 16777216
  // becomes 1.677722e+07 and so goes out as 16777220.
  std::from_chars(text, written.ptr, widened);
  return widened;
}

struct FieldReader {
  ScriptValue operator()(int16_t value) const { return ScriptValue::MakeNumber(value); }
  ScriptValue operator()(int32_t value) const { return ScriptValue::MakeNumber(value); }
  ScriptValue operator()(float value) const { return ScriptValue::MakeNumber(WidenSingle(value)); }
  ScriptValue operator()(const std::string& value) const { return ScriptValue::MakeText("'" + value + "'"); }
};

template <class Record, std::size_t N>
ScriptValue ReadField(const Record& record, const NamedField<Record> (&fields)[N], std::string_view name) {
  const NamedField<Record>* field = FindField(fields, name);
  if (!field) return ScriptValue::MakeEmpty();
  // The lambda is compiled once per member type; applying the pointer to the record gives a value
  // whose type then picks the FieldReader overload.
  return std::visit([&](auto member) { return FieldReader{}(record.*member); }, field->member);
}

// Never returns, which lets the callers use a converted number right after the test that guards
// it.
[[noreturn]] void Refuse(std::string_view field, const ScriptValue& value) {
  throw ConversionError("The value " + TextForm(value) + " cannot be stored in the field " +
                        std::string(field));
}

// A text converts when it holds a number as a whole, by the locale's rules.
double NumberFor(std::string_view field, const ScriptValue& value) {
  switch (value.kind) {
    case ScriptValue::Kind::Number:
      return value.number;
    case ScriptValue::Kind::Boolean:
      return value.boolean ? -1 : 0;
    case ScriptValue::Kind::Empty:
      return 0;
    case ScriptValue::Kind::Text:
      break;
  }
  const std::optional<double> number = ParseNumber(value.text);
  if (!number) Refuse(field, value);
  return *number;
}

// The rounding function is handed in, and an empty result from it is refused like a text that
// holds no number, with the same ConversionError.
template <class Integer>
Integer WholeFor(std::string_view field, const ScriptValue& value, std::optional<Integer> (*round)(double)) {
  const std::optional<Integer> rounded = round(NumberFor(field, value));
  if (!rounded) Refuse(field, value);
  return *rounded;
}

// Converts the whole value before anything is stored, so that a refused value leaves
// the field as it was.
template <class Record>
struct FieldWriter {
  Record& record;
  std::string_view field;
  const ScriptValue& value;

  void operator()(int16_t Record::*member) const {
    record.*member = WholeFor<int16_t>(field, value, RoundToInt16);
  }
  void operator()(int32_t Record::*member) const {
    record.*member = WholeFor<int32_t>(field, value, RoundToInt32);
  }
  void operator()(float Record::*member) const {
    const double number = NumberFor(field, value);
    // A double beyond float's range has no defined conversion, so 1e39 is refused here before the
    // cast. Digits that a float cannot hold are merely rounded away.
    if (std::abs(number) > FLT_MAX) Refuse(field, value);
    record.*member = static_cast<float>(number);
  }
  // Texts arrive as they are: a quoted text keeps its quotes.
  void operator()(std::string Record::*member) const { record.*member = TextForm(value); }
};

template <class Record, std::size_t N>
void WriteField(Record& record, const NamedField<Record> (&fields)[N], std::string_view name,
                const ScriptValue& value) {
  const NamedField<Record>* field = FindField(fields, name);
  // An unknown name ends here without a look at the value, so even a value that no numeric field
  // could take raises nothing.
  if (field) std::visit(FieldWriter<Record>{record, name, value}, field->member);
}

}  // namespace

ScriptValue ChassisClass::value(std::string_view name) const {
  return ReadField(*this, kChassisFields, name);
}
// Needs a record that is not const: ChassisPtr and EnginePtr lead to const records, so the shared
// catalogue objects cannot be written through them.
void ChassisClass::SetValue(std::string_view name, const ScriptValue& v) {
  WriteField(*this, kChassisFields, name, v);
}

ScriptValue EngineClass::value(std::string_view name) const { return ReadField(*this, kEngineFields, name); }
void EngineClass::SetValue(std::string_view name, const ScriptValue& v) {
  WriteField(*this, kEngineFields, name, v);
}

// ModClass has no SetValue, so kModFields is only ever read.
ScriptValue ModClass::value(std::string_view name) const { return ReadField(*this, kModFields, name); }

std::vector<std::string> ChassisFieldNames() { return NamesOf(kChassisFields); }
std::vector<std::string> EngineFieldNames() { return NamesOf(kEngineFields); }
std::vector<std::string> ModFieldNames() { return NamesOf(kModFields); }

}  // namespace velk

// The catalogue's three record kinds. Records are shared and nobody writes them once the
// loader has read them: the catalogue collections, the design's chosen modifications,
// the current chassis and engine and every scratch copy of a design hold the very same
// objects. What a design's use changes lives beside them (catalogue_edits.h).
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/keyed_collection.h"
#include "text/script_value.h"

namespace velk {

// A value that cannot be stored into a record field (a word for a number, a number
// outside the field's range).
class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct EngineClass {
  std::string EngineName;
  int16_t Speed = 0;
  int16_t SpeedMax = 0;
  int16_t Accel = 0;
  int16_t AccelMax = 0;
  int32_t Load = 0;
  int32_t LoadMax = 0;
  int16_t Sig = 0;
  float Economy = 0;
  float EconomyMax = 0;
  int16_t Fuel = 0;
  int16_t Cost = 0;
  std::string Book;

  // Fields by name, as scripts reach them; names compare with regard to case. Reading
  // an unknown name gives the empty value; assigning one changes nothing.
  ScriptValue value(std::string_view name) const;
  void SetValue(std::string_view name, const ScriptValue& v);  // throws ConversionError
};
using EnginePtr = std::shared_ptr<const EngineClass>;

struct ChassisClass {
  int16_t ChassisType = 0;
  std::string ChassisName;
  int16_t Handling = 0;
  int16_t OffRoad = 0;
  int16_t Body = 0;
  int16_t Armour = 0;
  int16_t CF = 0;
  int16_t CFMax = 0;
  int16_t Autonav = 0;
  int16_t Pilot = 0;
  int16_t Sensor = 0;
  std::string Seating;
  std::string Entry;
  int16_t SetupTime = 0;
  std::string TOL;
  std::string Other;
  int16_t Cost = 0;
  // Held by value, so it is never absent and is the same collection on every reading.
  KeyedCollection<EnginePtr> EngineC;
  std::string Book;

  ScriptValue value(std::string_view name) const;
  void SetValue(std::string_view name, const ScriptValue& v);  // throws ConversionError
};
using ChassisPtr = std::shared_ptr<const ChassisClass>;

struct ModClass {
  int16_t ModType = 0;
  std::string ModName;
  int16_t Priority = 0;
  float Markup = 0;
  int16_t Level = 0;
  std::string Label;
  std::string limit;
  std::string expr;
  std::string Book;

  // Modifications are read-only to scripts.
  ScriptValue value(std::string_view name) const;
};
using ModPtr = std::shared_ptr<const ModClass>;

// The names of the fields that scripts reach in each kind of record.
std::vector<std::string> ChassisFieldNames();
std::vector<std::string> EngineFieldNames();
std::vector<std::string> ModFieldNames();

}  // namespace velk

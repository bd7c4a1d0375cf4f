#include "script/variables.h"

#include <cmath>
#include <optional>

#include "text/number_text.h"

namespace velk {
namespace {

enum class Scope { None, Chassis, Engine, Global, Local, Mods };

struct QualifiedName {
  Scope scope;
  std::string_view rest;  // may itself hold further dots
};

// Prefixes compare with regard to case: "chassis.CF" names no scope.
QualifiedName SplitQualified(std::string_view name) {
  const std::size_t dot = name.find('.');
  const std::string_view prefix = name.substr(0, dot);
  const std::string_view rest = name.substr(dot + 1);
  if (prefix == "c" || prefix == "Chassis") return {Scope::Chassis, rest};
  if (prefix == "e" || prefix == "Engine") return {Scope::Engine, rest};
  if (prefix == "g" || prefix == "Global") return {Scope::Global, rest};
  if (prefix == "l" || prefix == "Local") return {Scope::Local, rest};
  if (prefix == "m" || prefix == "Mods") return {Scope::Mods, rest};
  return {Scope::None, rest};
}

bool HoldsDot(std::string_view text) { return text.find('.') != std::string_view::npos; }
bool HoldsComma(std::string_view text) { return text.find(',') != std::string_view::npos; }

// A number text beyond the range of a double is a number text that reading rejects.
ScriptValue FiniteNumber(double number) {
  return std::isfinite(number) ? ScriptValue::MakeNumber(number) : ScriptValue::MakeEmpty();
}

// Nothing when the text is no number at all. A text with a comma is the locale's to
// convert as a whole; any other number text is read from its leading number, so "3x"
// is 3 and "1.5" is 1.5 whatever the decimal separator.
std::optional<ScriptValue> ReadNumberText(std::string_view text) {
  // Most field values are plain integers, which every way below reads alike.
  if (const std::optional<double> plain = ReadPlainNumber(text)) return ScriptValue::MakeNumber(*plain);
  if (text.empty()) return std::nullopt;
  // Names and texts are most of the tokens, and no number begins with a letter or a quote.
  const char folded = static_cast<char>(text[0] | 0x20);
  if ((folded >= 'a' && folded <= 'z') || text[0] == '\'') return std::nullopt;
  if (!(text[0] >= '0' && text[0] <= '9') && !ParseNumber(text)) return std::nullopt;
  if (HoldsComma(text)) {
    const std::optional<double> whole = ParseNumber(text);
    return whole ? ScriptValue::MakeNumber(*whole) : ScriptValue::MakeEmpty();
  }
  return FiniteNumber(ReadLeadingNumber(text));
}

// A computed number is read back from its text form, and so rounded to 15 significant
// digits, unless that form holds the locale's decimal comma.
ScriptValue ReadBackNumber(double number) {
  // Whole numbers of up to 15 digits come back unchanged from their text form; this
  // spares the common case the formatting and reading.
  if (std::abs(number) < 1e15 && number == std::trunc(number)) return ScriptValue::MakeNumber(number + 0.0);
  const std::string text = FormatNumber(number);
  if (HoldsComma(text)) return ScriptValue::MakeNumber(number);
  return FiniteNumber(ReadLeadingNumber(text));
}

ScriptValue ReadText(ScriptContext& context, std::string_view text, bool bare_word_is_field);
ScriptValue ReadField(ScriptContext& context, std::string_view name);

ScriptValue ReadValue(ScriptContext& context, const ScriptValue& value) {
  switch (value.kind) {
    case ScriptValue::Kind::Number:
      return ReadBackNumber(value.number);
    case ScriptValue::Kind::Boolean:
      return ScriptValue::MakeNumber(value.boolean ? -1 : 0);
    case ScriptValue::Kind::Text:
      return ReadText(context, value.text, true);
    case ScriptValue::Kind::Empty:
      break;
  }
  return ScriptValue::MakeNumber(0);
}

// The chosen modification at the position that the global "modindex" holds, if any.
const ModClass* IndexedMod(ScriptContext& context) {
  const ScriptValue* index = context.state.GlobalStore.Find("modindex");
  if (!index || !index->IsNumber()) return nullptr;
  const std::optional<int32_t> position = RoundToInt32(index->number);
  if (!position || *position < 1 || *position > context.chosen_mods.Count()) return nullptr;
  return context.chosen_mods.At(*position).get();
}

// A chosen modification's level is the design's, kept beside its record.
ScriptValue ModField(const ScriptContext& context, const ModClass& mod, std::string_view field) {
  if (EqualFolded(field, "Level")) return ScriptValue::MakeNumber(context.edits.LevelOf(mod));
  return mod.value(field);
}

ScriptValue ReadQualified(ScriptContext& context, std::string_view name) {
  const QualifiedName qualified = SplitQualified(name);
  // A lookup that finds nothing (no record, no variable, no modification) reads as 0.
  const ScriptValue nothing = ScriptValue::MakeNumber(0);
  switch (qualified.scope) {
    case Scope::Chassis:
      return ReadValue(context,
                       context.current_chassis ? context.current_chassis->value(qualified.rest) : nothing);
    case Scope::Engine:
      return ReadValue(context,
                       context.current_engine ? context.current_engine->value(qualified.rest) : nothing);
    case Scope::Global: {
      const ScriptValue* stored = context.state.GlobalStore.Find(qualified.rest);
      return ReadValue(context, stored ? *stored : nothing);
    }
    case Scope::Local: {
      const ScriptValue* stored = context.state.LocalStore.Find(qualified.rest);
      return ReadValue(context, stored ? *stored : nothing);
    }
    case Scope::Mods: {
      const ModClass* mod = IndexedMod(context);
      return ReadValue(context, mod ? ModField(context, *mod, qualified.rest) : nothing);
    }
    case Scope::None:
      break;
  }
  return ScriptValue::MakeEmpty();
}

ScriptValue ReadFieldText(ScriptContext& context, const std::optional<std::string>& field) {
  if (!field) return ScriptValue::MakeEmpty();
  return ReadText(context, *field, false);
}

ScriptValue ReadField(ScriptContext& context, std::string_view name) {
  return ReadFieldText(context, context.window.FieldValue(name));
}

ScriptValue ReadField(ScriptContext& context, const TokenEntry& entry) {
  if (entry.field_place < 0) return ReadField(context, entry.raw);
  if (const std::optional<double> plain = context.window.PlainNumberAt(entry.field_place))
    return ScriptValue::MakeNumber(*plain);
  return ReadFieldText(context, context.window.FieldValueAt(entry.field_place));
}

// A field's own value text is read by the same rules, except that a bare word in it is
// a text, not the name of another field.
ScriptValue ReadText(ScriptContext& context, std::string_view text, bool bare_word_is_field) {
  if (std::optional<ScriptValue> number = ReadNumberText(text)) return *number;
  if (!text.empty() && text[0] == '\'') return ScriptValue::MakeText(std::string(text));
  if (HoldsDot(text)) return ReadQualified(context, text);
  if (!bare_word_is_field) return ScriptValue::MakeText("'" + std::string(text) + "'");
  return ReadField(context, text);
}

// What a window field receives: a text without its enclosing quotes, a number in its
// text form (written into the buffer), and nothing for the empty value.
std::optional<std::string_view> FieldText(const ScriptValue& value, NumberBuffer& buffer) {
  switch (value.kind) {
    case ScriptValue::Kind::Text:
      return value.text.size() < 2 ? std::string_view() : std::string_view(value.text).substr(1, value.text.size() - 2);
    case ScriptValue::Kind::Number:
      return FormatNumber(value.number, buffer);
    case ScriptValue::Kind::Boolean:  // as the number it reads as
      return FormatNumber(value.boolean ? -1 : 0, buffer);
    case ScriptValue::Kind::Empty:
      break;
  }
  return std::nullopt;
}

// The loaded record stays as its book has it; the design's copy takes the value.
template <class Record>
void AssignRecordField(ScriptContext& context, std::shared_ptr<const Record>& record, std::string_view field,
                       const ScriptValue& value) {
  if (!record) return;
  try {
    context.edits.Writable(record).SetValue(field, value);
  } catch (const ConversionError&) {
    // The field keeps its value; a script's assignment never fails.
  }
}

void Store(KeyedCollection<ScriptValue>& store, std::string_view key, const ScriptValue& value) {
  store.Remove(key);
  store.Add(value, key);
}

}  // namespace

std::string WhyNothing(ScriptContext& context, const TokenEntry& token) {
  const std::string name = "'" + std::string(token.raw) + "'";
  if (token.plain_number || ReadNumberText(token.raw) || token.raw.empty() || token.raw[0] == '\'') return "";
  if (!HoldsDot(token.raw)) {
    return context.window.FieldValue(token.raw) ? ""
                                                : name + " is no field of the window and reads as nothing";
  }
  const QualifiedName qualified = SplitQualified(token.raw);
  const std::string field = "'" + std::string(qualified.rest) + "'";
  switch (qualified.scope) {
    case Scope::Chassis:
      if (!context.current_chassis) return name + " reads as 0: no chassis is chosen";
      return context.current_chassis->value(qualified.rest).IsEmpty()
                 ? name + " reads as 0: a chassis has no field " + field
                 : "";
    case Scope::Engine:
      if (!context.current_engine) return name + " reads as 0: no engine is chosen";
      return context.current_engine->value(qualified.rest).IsEmpty()
                 ? name + " reads as 0: an engine has no field " + field
                 : "";
    case Scope::Global:
      return context.state.GlobalStore.Find(qualified.rest)
                 ? ""
                 : name + " reads as 0: no global variable " + field + " was assigned";
    case Scope::Local:
      return context.state.LocalStore.Find(qualified.rest)
                 ? ""
                 : name + " reads as 0: no local variable " + field + " was assigned in this script";
    case Scope::Mods: {
      const ModClass* mod = IndexedMod(context);
      if (!mod) return name + " reads as 0: Global.modindex points at no chosen modification";
      return mod->value(qualified.rest).IsEmpty() ? name + " reads as 0: a modification has no field " + field
                                                  : "";
    }
    case Scope::None:
      break;
  }
  return name + " reads as nothing: '" + std::string(token.raw.substr(0, token.raw.find('.'))) +
         "' is no scope (c, e, g, l, m, Chassis, Engine, Global, Local, Mods)";
}

ScriptValue GetVariable(ScriptContext& context, const TokenEntry& token) {
  if (token.plain_number) return ScriptValue::MakeNumber(*token.plain_number);
  return token.field_name ? ReadField(context, token) : ReadText(context, token.raw, true);
}

ScriptValue ReadComputed(ScriptContext& context, const ScriptValue& computed) { return ReadValue(context, computed); }

ScriptValue ReadComputedNumber(double computed) { return ReadBackNumber(computed); }

ScriptValue GetVariable(ScriptContext& context, std::string_view token) {
  return ReadText(context, token, true);
}

void SetVariable(ScriptContext& context, const TokenEntry& target, const ScriptValue& value) {
  if (target.field_place < 0) {
    SetVariable(context, target.raw, value);
    return;
  }
  NumberBuffer buffer;
  context.window.AssignFieldAt(target.field_place, FieldText(value, buffer));
}

void SetVariable(ScriptContext& context, std::string_view name, const ScriptValue& value) {
  if (!HoldsDot(name)) {
    NumberBuffer buffer;
    context.window.AssignField(name, FieldText(value, buffer));
    return;
  }
  const QualifiedName qualified = SplitQualified(name);
  switch (qualified.scope) {
    case Scope::Chassis:
      AssignRecordField(context, context.current_chassis, qualified.rest, value);
      break;
    case Scope::Engine:
      AssignRecordField(context, context.current_engine, qualified.rest, value);
      break;
    case Scope::Global:
      Store(context.state.GlobalStore, qualified.rest, value);
      break;
    case Scope::Local:
      Store(context.state.LocalStore, qualified.rest, value);
      break;
    case Scope::Mods:  // modifications are read-only to scripts
    case Scope::None:
      break;
  }
}

}  // namespace velk

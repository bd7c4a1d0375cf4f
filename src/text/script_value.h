// The value of a token, a variable or a statement in the expression language, and the
// currency between the language and the rest of the program.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

namespace velk {

// The longest text that a script can build, its quotes included; joining texts beyond
// it is an overflow.
inline constexpr std::size_t kMaxTextLength = std::size_t{1} << 20;

struct ScriptValue {
  enum class Kind { Empty, Number, Boolean, Text };

  Kind kind = Kind::Empty;
  double number = 0;
  bool boolean = false;
  // A text keeps its single quotes inside the language: the text abc is «'abc'».
  std::string text;

  static ScriptValue MakeEmpty() { return {}; }
  static ScriptValue MakeNumber(double value) {
    ScriptValue v;
    v.kind = Kind::Number;
    v.number = value;
    return v;
  }
  static ScriptValue MakeBoolean(bool value) {
    ScriptValue v;
    v.kind = Kind::Boolean;
    v.boolean = value;
    return v;
  }
  static ScriptValue MakeText(std::string value) {
    ScriptValue v;
    v.kind = Kind::Text;
    v.text = std::move(value);
    return v;
  }

  bool IsEmpty() const { return kind == Kind::Empty; }
  bool IsNumber() const { return kind == Kind::Number; }
  bool IsText() const { return kind == Kind::Text; }

  friend bool operator==(const ScriptValue&, const ScriptValue&) = default;
};

// A value as text: a number in its text form, a text with its quotes, the empty value
// as nothing, a boolean as the number it reads as (-1 or 0).
std::string TextForm(const ScriptValue& value);

}  // namespace velk

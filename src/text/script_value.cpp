/*
 * Turns a script value into text by its kind alone: Number takes the user's decimal separator, and
 * Empty gives an empty string.
 */
#include "text/script_value.h"

#include "text/number_text.h"

namespace velk {

std::string TextForm(const ScriptValue& value) {
  switch (value.kind) {
    case ScriptValue::Kind::Number:
      return FormatNumber(value.number);
    case ScriptValue::Kind::Boolean:
      return value.boolean ? "-1" : "0";
    case ScriptValue::Kind::Text:
      return value.text;
    case ScriptValue::Kind::Empty:
      break;
  }
  return {};
}

}  // namespace velk

/*
 * Turns field texts into numbers in three steps, each built on the one before: optional, required,
 * then rounded to 16 bits.
 */
#include "workspace/field_numbers.h"

#include "text/number_text.h"

namespace velk {

std::optional<double> FieldNumberIfAny(const Control& field) {
  return ParseNumber(WindowModel::ValueText(field));
}

double FieldNumber(const Control& field) {
  auto number = FieldNumberIfAny(field);
  if (!number) {
    throw StepFailure("Type mismatch: " + field.name + " holds '" + WindowModel::ValueText(field) +
                      "', which is not a number");
  }
  return *number;
}

// A text without a number already fails in FieldNumber as a type mismatch, so the overflow message
// is for numbers such as 40000.
int16_t FieldInt16(const Control& field) {
  auto rounded = RoundToInt16(FieldNumber(field));
  if (!rounded) {
    throw StepFailure("Overflow: " + field.name + " holds " + WindowModel::ValueText(field) +
                      ", beyond -32768..32767");
  }
  return *rounded;
}

}  // namespace velk

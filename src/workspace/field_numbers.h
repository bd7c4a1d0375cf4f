// Reading the window's number texts. Every computation of the workspace reads the texts
// it needs through these, so that a field is read the same way everywhere.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "workspace/window_model.h"

namespace velk {

// A step of a computation that cannot go on (a field that holds no number, a value
// beyond the range it must fit).
class StepFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The field's text as a number; nothing when it holds no number.
std::optional<double> FieldNumberIfAny(const Control& field);
// The same, or a StepFailure that names the field.
double FieldNumber(const Control& field);
// The field's number rounded to a 16-bit integer, halves to the even neighbour.
int16_t FieldInt16(const Control& field);

}  // namespace velk

/*
 * Looks captions up by exact, case-sensitive name, scanning kShownFields from the front.
 */
#include "workspace/value_fields.h"

namespace velk {

std::string_view FieldCaption(std::string_view name) {
  for (const ShownField& field : kShownFields) {
    if (field.name == name) return field.caption;
  }
  return name;
}

}  // namespace velk

/*
 * Finds the records of a text by the first character of a line. Next reads that character and the
 * separator; the caller then reads the fields and calls EndRecord, or lets SkipRecord do both.
 * Either must happen before Next runs again, since it takes whatever character it meets for a kind
 * character.
 */
#include "catalogue/record_scanner.h"

namespace velk {
namespace {

std::optional<RecordKind> KindOf(char kind) {
  switch (kind) {
    case 'B':
    case '0':
      return RecordKind::Book;
    case 'b':
      return RecordKind::UnusedBook;
    case 'C':
    case '1':
      return RecordKind::Chassis;
    case 'E':
    case '2':
      return RecordKind::Engine;
    case 'M':
    case '3':
      return RecordKind::Mod;
    default:
      return std::nullopt;
  }
}

}  // namespace

int FieldCount(RecordKind kind) {
  switch (kind) {
    case RecordKind::Chassis:
      return 17;
    case RecordKind::Engine:
      return 13;
    case RecordKind::Mod:
      return 8;
    default:
      // Both book kinds come here: their record is a single field.
      return 1;
  }
}

std::optional<RecordKind> RecordScanner::Next() {
  while (!fields_.AtEnd()) {
    record_start_ = fields_.Position();
    const char kind_character = fields_.ReadChar();
    // Passes empty lines and both halves of a CR LF pair, one character a turn.
    if (kind_character == '\r' || kind_character == '\n') continue;
    const std::optional<RecordKind> kind = KindOf(kind_character);
    if (!kind) {
      // A comment, or a line of a kind that this program does not know.
      if (kind_character != '#' && unknown_kind_) unknown_kind_(record_start_);
      fields_.SkipPastLineFeed();
      continue;
    }
    if (!fields_.AtEnd()) fields_.ReadChar();  // the separator after the kind character
    return kind;
  }
  return std::nullopt;
}

bool RecordScanner::SkipRecord(RecordKind kind) {
  for (int field = 0; field < FieldCount(kind); ++field) {
    if (!fields_.ReadField()) return false;
  }
  EndRecord();
  return true;
}

}  // namespace velk

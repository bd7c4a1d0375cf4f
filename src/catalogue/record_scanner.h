// The walk over the records of a catalogue file. The loader and the book manager both
// read the master file through it, so that they agree on which lines are records and
// where each begins, whatever the line ends or an unclosed quote make of the file.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "catalogue/field_reader.h"

namespace velk {

enum class RecordKind { Book, UnusedBook, Chassis, Engine, Mod };

// How many fields a record of the kind has.
int FieldCount(RecordKind kind);

class RecordScanner {
 public:
  explicit RecordScanner(std::string_view text) : fields_(text) {}

  // The kind of the next record, with its kind character and the separator after it
  // read, so that Fields() stands at its first field; empty lines, comments and lines
  // of unknown kinds are passed over. Nothing at the end of the text.
  std::optional<RecordKind> Next();
  // Where the record's kind character stands.
  std::size_t RecordStart() const { return record_start_; }
  int RecordLine() const { return fields_.LineAt(record_start_); }
  FieldReader& Fields() { return fields_; }
  // Reads the fields of the record that Next() found; false when the text ends first.
  bool SkipRecord(RecordKind kind);

 private:
  FieldReader fields_;
  std::size_t record_start_ = 0;
};

}  // namespace velk

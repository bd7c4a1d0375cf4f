// The walk over the records of a catalogue file. The loader and the book manager both
// read the master file through it, so that they agree on which lines are records and
// where each begins, whatever the line ends or an unclosed quote make of the file.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "catalogue/field_reader.h"

namespace velk {

enum class RecordKind { Book, UnusedBook, Chassis, Engine, Mod };

// How many fields a record of the kind has.
int FieldCount(RecordKind kind);

class RecordScanner {
 public:
  explicit RecordScanner(std::string_view text) : fields_(text) {}
  // Tells of each line passed over for its kind character (a comment is no such line),
  // by where the line begins.
  void OnUnknownKind(std::function<void(std::size_t start)> unknown_kind) {
    unknown_kind_ = std::move(unknown_kind);
  }

  // The kind of the next record, with its kind character and the separator after it
  // read, so that Fields() stands at its first field; empty lines, comments and lines
  // of unknown kinds are passed over. Nothing at the end of the text.
  std::optional<RecordKind> Next();
  // Where the record's kind character stands.
  std::size_t RecordStart() const { return record_start_; }
  int RecordLine() const { return fields_.LineAt(record_start_); }
  FieldReader& Fields() { return fields_; }
  // Passes the line's end after the record's last field, so that the next character
  // read is the next line's kind character; gives how many fields beyond the record's
  // own were passed over.
  int EndRecord() { return fields_.PassRestOfLine(); }
  // Reads the fields of the record that Next() found and passes its line's end; false
  // when the text ends first.
  bool SkipRecord(RecordKind kind);

 private:
  FieldReader fields_;
  std::function<void(std::size_t start)> unknown_kind_;
  std::size_t record_start_ = 0;
};

}  // namespace velk

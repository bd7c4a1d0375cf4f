// The fields of one catalogue record read into its record class. A failure names the
// field; what the reader takes in doubt (a number field without a number, a record that
// runs on to the next line, a quote that runs across fields, fields passed over) goes to
// a listener that a book's author hears through the checker.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "catalogue/field_reader.h"
#include "catalogue/record_scanner.h"
#include "catalogue/records.h"

namespace velk {

// A failure that stops the reading of one book (the third group of load failures), at
// the field where it was found.
class BookFailure : public std::runtime_error {
 public:
  BookFailure(const std::string& what, std::size_t offset) : std::runtime_error(what), offset(offset) {}
  std::size_t offset;  // in the book's text
  std::string missing_chassis;  // the chassis that an engine names, when no chassis has that name
};

// Hears of a doubt at a place of the book's text, given as an offset; line_only tells
// whether the finding belongs to the offset's own line alone, without a column.
using RecordDoubt = std::function<void(std::size_t offset, bool line_only, const std::string& reason)>;

class RecordReader {
 public:
  // doubt may be null: the program itself does not listen.
  RecordReader(FieldReader& fields, std::string_view text, const RecordDoubt* doubt)
      : fields_(fields), text_(text), doubt_(doubt) {}

  // A new record of the kind, whose kind character stands at start.
  void Begin(std::size_t start, RecordKind kind);
  // Passes the line's end after the record's last field, once; the fields passed over
  // are a doubt.
  void End();
  // Whether a double-quoted text ran across the record's fields, which then hold what
  // their author did not mean.
  bool QuoteBroken() const { return quote_broken_; }

  std::string_view Field(std::string_view field_name);
  std::string Text(std::string_view field_name) { return std::string(Field(field_name)); }
  // Where the field read last begins in the book's text.
  std::size_t LastOffset() const { return last_offset_; }

  // A field whose text is not a number reads as 0; only a number beyond the field's
  // range stops the book.
  int16_t Int16(std::string_view field_name);
  int32_t Int32(std::string_view field_name);
  float Float(std::string_view field_name);

 private:
  // The field read last as an author finds it: "SpeedMax, engine field 4".
  std::string FieldLabel() const;
  BookFailure Overflow(std::string_view text, std::string_view kind) const;
  void WarnUnlessNumber(std::string_view text, double value) const;
  void DoubtTheQuote();
  void TellTheQuote() const;
  // A doubt of the record, unless a quote that ran across its fields explains it.
  void Doubt(std::size_t offset, bool line_only, const std::string& reason) const;

  FieldReader& fields_;
  std::string_view text_;
  const RecordDoubt* doubt_;
  std::size_t start_ = 0;
  RecordKind kind_ = RecordKind::Chassis;
  std::size_t last_offset_ = 0;
  std::string_view last_field_name_;
  int last_field_number_ = 0;  // counted from 1 after the kind character
  bool ended_ = false;
  bool ran_on_ = false;      // a field came from a later line than the record's own
  bool quote_broken_ = false;  // a quote ran across fields: the fields after it shifted
  bool quote_left_open_ = false;
  std::size_t quote_ = 0;  // where that quote stands
};

std::shared_ptr<ChassisClass> ReadChassis(RecordReader& in);
// The chassis that takes the engine goes to chassis_name, where it stands to chassis_offset.
std::shared_ptr<EngineClass> ReadEngine(RecordReader& in, std::string& chassis_name, std::size_t& chassis_offset);
// The limit's place in the book's text goes to limit_offset; the effect script is the last field.
std::shared_ptr<ModClass> ReadMod(RecordReader& in, std::size_t& limit_offset);

}  // namespace velk

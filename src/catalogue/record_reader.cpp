/*
 * Turns the fields of one record into typed members and keeps what a message needs to point at the
 * right place. For each record the caller calls Begin, then the Read function of its kind, then
 * End. Int16, Int32, Float and Text draw on Field, which notes the name, number and offset of the
 * field read last. A missing field or a number out of range throws BookFailure, while lesser
 * doubts go to the listener.
 */
#include "catalogue/record_reader.h"

#include <cfloat>
#include <cmath>

#include "text/message_text.h"
#include "text/number_text.h"

namespace velk {
namespace {

std::string_view KindName(RecordKind kind) {
  switch (kind) {
    case RecordKind::Book:
      return "book line";
    case RecordKind::UnusedBook:
      return "unused-book line";
    case RecordKind::Chassis:
      return "chassis";
    case RecordKind::Engine:
      return "engine";
    case RecordKind::Mod:
      break;
  }
  return "modification";
}

}  // namespace

void RecordReader::Begin(std::size_t start, RecordKind kind) {
  start_ = start;
  kind_ = kind;
  last_field_number_ = 0;
  ran_on_ = false;
  quote_broken_ = false;
  ended_ = false;
}

void RecordReader::End() {
  // A second pass would swallow the next line, so a repeated call does nothing until Begin opens
  // another record.
  if (ended_) return;
  ended_ = true;
  // Taken before the line is passed, so that the doubt points to where the record's own fields
  // ended.
  const std::size_t rest = fields_.Position();
  const int passed = fields_.PassRestOfLine();
  if (quote_broken_) {
    TellTheQuote();
  } else if (passed > 0) {
    Doubt(rest, false,
          "the record ends with " + FieldLabel() + ": " + std::to_string(passed) +
              (passed == 1 ? " more field on its line is passed over"
                           : " more fields on its line are passed over"));
  }
}

std::string RecordReader::FieldLabel() const {
  return std::string(last_field_name_) + ", " + std::string(KindName(kind_)) + " field " +
         std::to_string(last_field_number_);
}

std::string_view RecordReader::Field(std::string_view field_name) {
  // A line that ends before the record does gives the record the next line's fields.
  const bool from_next_line = last_field_number_ > 0 && fields_.LineEnded();
  // The name is kept as a view, so it must outlive the call; the Read functions pass literals.
  // Name and number are set before reading, so that the failure below can name the missing field.
  last_field_name_ = field_name;
  ++last_field_number_;
  auto field = fields_.ReadField();
  if (!field) {
    throw BookFailure("the file ends in the middle of a record (" + FieldLabel() + ", is missing)",
                      text_.size());
  }
  // The subtraction is valid only when the field is a view into the same buffer as text_, so
  // fields_ and text_ must cover the same text.
  last_offset_ = static_cast<std::size_t>(field->data() - text_.data());
  if (from_next_line && !ran_on_) {
    ran_on_ = true;
    Doubt(start_, true,
          "the line ends before " + FieldLabel() + ", which is taken from line " +
              std::to_string(fields_.LineAt(last_offset_)));
  }
  if (fields_.QuoteRanAcross()) DoubtTheQuote();
  return *field;
}

void RecordReader::DoubtTheQuote() {
  if (quote_broken_) return;
  // What the record reads after it stands in the wrong fields and says nothing new: the
  // quote is told alone, once the record's end shows which lines it took.
  quote_broken_ = true;
  // The field's view starts just past its opening quote: text at offset 41 puts the quote at 40.
  quote_ = last_offset_ - 1;
  quote_left_open_ = fields_.QuoteLeftOpen();
}

void RecordReader::TellTheQuote() const {
  // The listener is called directly below, because Doubt stays silent once quote_broken_ is set.
  if (!doubt_) return;
  std::string reason = "the text opened by this double quote ";
  if (quote_left_open_) {
    reason += "is never closed";
  } else {
    reason += "runs across fields";
    const int quote_line = fields_.LineAt(quote_);
    // End has passed the line's end by now, so the position may already stand on the next line;
    // the character before it still belongs to the record's last line.
    const int end_line = fields_.LineAt(fields_.Position() - 1);
    if (end_line > quote_line) reason += "; the record runs on to line " + std::to_string(end_line);
  }
  (*doubt_)(quote_, false, reason + ": missing closing quote?");
}

void RecordReader::Doubt(std::size_t offset, bool line_only, const std::string& reason) const {
  if (doubt_ && !quote_broken_) (*doubt_)(offset, line_only, reason);
}

int16_t RecordReader::Int16(std::string_view field_name) {
  const std::string_view text = Field(field_name);
  auto value = RoundToInt16(ReadLeadingNumber(text));
  // The range is tested first, so a field that does not fit stops the book without raising a doubt
  // as well. 40000 fails here but passes in Int32.
  if (!value) throw Overflow(text, "a 16-bit");
  WarnUnlessNumber(text, *value);
  return *value;
}

int32_t RecordReader::Int32(std::string_view field_name) {
  const std::string_view text = Field(field_name);
  auto value = RoundToInt32(ReadLeadingNumber(text));
  if (!value) throw Overflow(text, "a 32-bit");
  WarnUnlessNumber(text, *value);
  return *value;
}

float RecordReader::Float(std::string_view field_name) {
  const std::string_view text = Field(field_name);
  const double value = ReadLeadingNumber(text);
  // Keeps the cast below defined: infinity and NaN fail the first test, a finite 1e39 the second.
  if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) throw Overflow(text, "a float");
  WarnUnlessNumber(text, value);
  return static_cast<float>(value);
}

BookFailure RecordReader::Overflow(std::string_view text, std::string_view kind) const {
  return BookFailure("overflow: " + QuotedForMessage(text) + " does not fit " + std::string(kind) +
                         " number (" + FieldLabel() + ")",
                     last_offset_);
}

void RecordReader::WarnUnlessNumber(std::string_view text, double value) const {
  if (!doubt_ || ParseNumberInvariant(text)) return;
  Doubt(last_offset_, false,
        FieldLabel() + ", holds " + QuotedForMessage(text) + ", which is not a number; it reads as " +
            FormatNumberInvariant(value));
}

// The order of the calls is the order of the fields in the file, so moving one shifts the values
// after it. The 17 calls match FieldCount, by which SkipRecord passes the same record. Book and
// EngineC are not set here.
std::shared_ptr<ChassisClass> ReadChassis(RecordReader& in) {
  auto c = std::make_shared<ChassisClass>();
  c->ChassisType = in.Int16("ChassisType");
  c->ChassisName = in.Text("ChassisName");
  c->Handling = in.Int16("Handling");
  c->OffRoad = in.Int16("OffRoad");
  c->Body = in.Int16("Body");
  c->Armour = in.Int16("Armour");
  c->CF = in.Int16("CF");
  c->CFMax = in.Int16("CFMax");
  c->Autonav = in.Int16("Autonav");
  c->Pilot = in.Int16("Pilot");
  c->Sensor = in.Int16("Sensor");
  c->Seating = in.Text("Seating");
  c->Entry = in.Text("Entry");
  c->SetupTime = in.Int16("SetupTime");
  c->TOL = in.Text("TOL");
  c->Other = in.Text("Other");
  c->Cost = in.Int16("Cost");
  return c;
}

std::shared_ptr<EngineClass> ReadEngine(RecordReader& in, std::string& chassis_name, std::size_t& chassis_offset) {
  auto e = std::make_shared<EngineClass>();
  chassis_name = in.Text("chassis");
  // Asked before the next read, which would move LastOffset on to EngineName.
  chassis_offset = in.LastOffset();
  e->EngineName = in.Text("EngineName");
  e->Speed = in.Int16("Speed");
  e->SpeedMax = in.Int16("SpeedMax");
  e->Accel = in.Int16("Accel");
  e->AccelMax = in.Int16("AccelMax");
  e->Load = in.Int32("Load");
  e->LoadMax = in.Int32("LoadMax");
  e->Sig = in.Int16("Sig");
  e->Economy = in.Float("Economy");
  e->EconomyMax = in.Float("EconomyMax");
  e->Fuel = in.Int16("Fuel");
  e->Cost = in.Int16("Cost");
  return e;
}

std::shared_ptr<ModClass> ReadMod(RecordReader& in, std::size_t& limit_offset) {
  auto m = std::make_shared<ModClass>();
  m->ModType = in.Int16("ModType");
  m->ModName = in.Text("ModName");
  m->Priority = in.Int16("Priority");
  m->Markup = in.Float("Markup");
  m->Level = in.Int16("Level");
  m->Label = in.Text("Label");
  m->limit = in.Text("limit");
  // Must stay ahead of the expr read, or the offset would be that of the effect script.
  limit_offset = in.LastOffset();
  m->expr = in.Text("expr");
  return m;
}

}  // namespace velk

/*
 * Cuts text into fields by moving one position forward through it. ReadField finds where a field
 * ends and leaves its delimiter to SkipDelimiter, which also settles whether the line has ended;
 * PassRestOfLine relies on that answer. Fields are views into the text, so its bytes must outlive
 * them.
 */
#include "catalogue/field_reader.h"

#include <algorithm>

namespace velk {
namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool EndsField(char c) { return c == ',' || c == '\r' || c == '\n'; }
}  // namespace

int FieldReader::LineAt(std::size_t offset) const {
  offset = std::min(offset, text_.size());
  const auto at = [this](std::size_t where) { return text_.begin() + static_cast<std::ptrdiff_t>(where); };
  if (offset < counted_offset_) {
    counted_line_ -= static_cast<int>(std::count(at(offset), at(counted_offset_), '\n'));
  } else {
    counted_line_ += static_cast<int>(std::count(at(counted_offset_), at(offset), '\n'));
  }
  counted_offset_ = offset;
  return counted_line_;
}

int FieldReader::ColumnAt(std::size_t offset) const {
  offset = std::min(offset, text_.size());
  // The search starts one before the offset, so a line feed is the last column of its own line;
  // offset 0 has nothing before it. In "ab\ncd", offset 4 gives 4 - 2 = 2.
  const std::size_t feed = offset == 0 ? std::string_view::npos : text_.rfind('\n', offset - 1);
  return static_cast<int>(feed == std::string_view::npos ? offset + 1 : offset - feed);
}

void FieldReader::SkipPastLineFeed() {
  while (!AtEnd()) {
    if (ReadChar() == '\n') return;
  }
}

int FieldReader::PassRestOfLine() {
  // Without this, a line already ended would cost the next line too.
  if (line_ended_) return 0;
  int fields = 1;
  bool in_quote = false;
  while (!AtEnd()) {
    const char c = ReadChar();
    if (c == '\n') break;
    if (c == '"') in_quote = !in_quote;
    if (c == ',' && !in_quote) ++fields;
  }
  line_ended_ = true;
  return fields;
}

void FieldReader::SkipDelimiter() {
  line_ended_ = true;
  if (AtEnd()) return;
  const char c = ReadChar();
  line_ended_ = c != ',';
  if (c == '\r' && !AtEnd() && text_[position_] == '\n') ++position_;
}

std::optional<std::string_view> FieldReader::ReadField() {
  while (!AtEnd() && IsBlank(text_[position_])) ++position_;
  // A comma that ends the text is followed by no field, while one before a line end is followed by
  // an empty one. The flags keep what the field before set.
  if (AtEnd()) return std::nullopt;

  std::string_view field;
  if (text_[position_] == '"') {
    const std::size_t start = position_ + 1;
    std::size_t close = text_.find('"', start);
    quote_left_open_ = close == std::string_view::npos;
    if (quote_left_open_) close = text_.size();
    field = text_.substr(start, close - start);
    // An unclosed quote puts close at the text's size, so one past it must be cut back.
    position_ = std::min(close + 1, text_.size());
    bool more_than_blanks = false;
    for (; !AtEnd() && !EndsField(text_[position_]); ++position_) more_than_blanks |= !IsBlank(text_[position_]);
    // Two searches for one character each run at the speed of memchr, where one search
    // for either of them would test every character against a set.
    quote_ran_across_ = quote_left_open_ || more_than_blanks || field.find('\n') != std::string_view::npos ||
                        field.find('\r') != std::string_view::npos;
  } else {
    quote_left_open_ = false;
    quote_ran_across_ = false;
    const std::size_t start = position_;
    while (!AtEnd() && !EndsField(text_[position_])) ++position_;
    // An empty field may follow a skipped blank, as in "a, ,b"; the test against start keeps the
    // trimming from running back over it.
    std::size_t end = position_;
    while (end > start && IsBlank(text_[end - 1])) --end;
    field = text_.substr(start, end - start);
  }
  SkipDelimiter();
  return field;
}

}  // namespace velk

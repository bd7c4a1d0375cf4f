// The free-format reader of comma-separated fields that catalogue files, design files
// and the HTML template share. It works on the whole file's bytes at once.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace velk {

class FieldReader {
 public:
  explicit FieldReader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return position_ >= text_.size(); }
  std::size_t Position() const { return position_; }
  // The 1-based line that holds the given offset; counted on demand, since only
  // messages and the checker need it. The count goes on, forward or back, from the
  // offset asked before, so that asking for the places of every record in turn reads
  // the text about once, however many places each record asks for.
  int LineAt(std::size_t offset) const;
  int CurrentLine() const { return LineAt(position_); }
  // The 1-based column of the character at the offset within its line.
  int ColumnAt(std::size_t offset) const;

  // One raw character; the caller checks AtEnd first.
  char ReadChar() { return text_[position_++]; }
  // Reads characters until one of them is a line feed or the text ends.
  void SkipPastLineFeed();

  // The next field: blanks before it are skipped; a field that begins with a double
  // quote runs to the next double quote (the quotes are dropped, anything up to the
  // next delimiter after it is passed over); any other field runs to the next comma or
  // line end, without its trailing blanks. The delimiter (a comma, CR LF, CR or LF) is
  // consumed. Nothing when the text has ended before the field.
  std::optional<std::string_view> ReadField();
  // Whether the last field read opened a double quote that nothing closed.
  bool QuoteLeftOpen() const { return quote_left_open_; }
  // Whether the last field read stood in double quotes that did not end it cleanly: a
  // quote that nothing closed, a text that holds a line end, or more than blanks between
  // the closing quote and the delimiter; each the sign of a closing quote left out.
  bool QuoteRanAcross() const { return quote_ran_across_; }
  // Whether the last field read ended its line: its delimiter was a line end, or the
  // text ended with it.
  bool LineEnded() const { return line_ended_; }
  // Passes the rest of the line after the last field read, up to and including its line
  // feed. Gives how many fields it held: the comma-separated parts of the line,
  // commas inside a double-quoted text not counted.
  int PassRestOfLine();

 private:
  void SkipDelimiter();

  std::string_view text_;
  std::size_t position_ = 0;
  bool quote_left_open_ = false;
  bool quote_ran_across_ = false;
  bool line_ended_ = true;
  mutable std::size_t counted_offset_ = 0;
  mutable int counted_line_ = 1;
};

}  // namespace velk

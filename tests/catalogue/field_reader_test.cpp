/*
 * Checks how FieldReader cuts a text into fields, passes over the rest of a line and tells line
 * numbers. Each call of ReadField moves one position forward, and the other answers depend on
 * where the last field ended.
 */
#include "catalogue/field_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velk {
namespace {

// Reads until ReadField returns no value, which marks the end of the text; an empty field is still
// a value.
std::vector<std::string> AllFields(std::string_view text) {
  FieldReader reader(text);
  std::vector<std::string> fields;
  while (auto field = reader.ReadField()) fields.emplace_back(*field);
  return fields;
}

TEST(FieldReader, SplitsAtCommasAndLineEndsAndUnquotesTexts) {
  // Text between a closing quote and the next comma is dropped, as in "quoted"junk. A lone comma
  // gives one empty field, since nothing follows it.
  const struct {
    const char* text;
    std::vector<std::string> fields;
  } cases[] = {
      {"a,b\r\nc", {"a", "b", "c"}},
      {"a\nb\rc", {"a", "b", "c"}},
      {"  \"x, y\" , z", {"x, y", "z"}},
      {"\"quoted\"junk,next", {"quoted", "next"}},
      {"trailing   ,x", {"trailing", "x"}},
      {",", {""}},
      {"a,,b", {"a", "", "b"}},
      {"\"open to the end", {"open to the end"}},
      {"\"spans\r\nlines\",x", {"spans\r\nlines", "x"}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(AllFields(c.text), c.fields) << c.text;
}

TEST(FieldReader, PassesTheRestOfALineAndCountsItsFields) {
  const struct {
    const char* text;
    int fields_read;
    int passed;
    const char* next;
  } cases[] = {
      {"a,b\r\nnext", 2, 0, "next"},
      {"a,b,1\r\nnext", 2, 1, "next"},
      {"a,b,\"x, y\",2  \nnext", 2, 2, "next"},
      {"a,b,\r\nnext", 2, 1, "next"},
      {"a,b,1,2,3", 2, 3, ""},
      {"\"spans\r\nlines\",x,y\nnext", 2, 1, "next"},
  };
  for (const auto& c : cases) {
    FieldReader reader(c.text);
    for (int i = 0; i < c.fields_read; ++i) reader.ReadField();
    // Ask this before PassRestOfLine, which moves the reader on to the next line.
    EXPECT_EQ(reader.LineEnded(), c.passed == 0) << c.text;
    EXPECT_EQ(reader.PassRestOfLine(), c.passed) << c.text;
    EXPECT_EQ(std::string(c.text).substr(reader.Position()), c.next) << c.text;
  }
}

TEST(FieldReader, TellsOfAQuotedTextThatRunsAcrossFields) {
  // A quote counts when it opens the field. In the Armour row it closes just before Lvl, after
  // taking in the 1.
  const struct {
    const char* text;
    bool ran_across;
  } cases[] = {
      {"\"closed\",x", false},
      {"\"closed\"   ,x", false},
      {"\"with, comma\"\r\nx", false},
      {"unquoted\"x,y", false},
      {"\"open to the end", true},
      {"\"Armour,1,\"Lvl\",x", true},
      {"\"spans\r\nlines\",x", true},
  };
  for (const auto& c : cases) {
    FieldReader reader(c.text);
    reader.ReadField();
    EXPECT_EQ(reader.QuoteRanAcross(), c.ran_across) << c.text;
  }
}

TEST(FieldReader, CountsLinesForMessages) {
  FieldReader reader("a\r\nb\nc");
  reader.ReadField();
  reader.ReadField();
  EXPECT_EQ(reader.CurrentLine(), 3);
  EXPECT_EQ(reader.LineAt(0), 1);
  EXPECT_EQ(reader.LineAt(6), 3);
  EXPECT_EQ(reader.LineAt(4), 2);
  EXPECT_EQ(reader.LineAt(3), 2);
  EXPECT_EQ(reader.LineAt(2), 1);
}

}  // namespace
}  // namespace velk

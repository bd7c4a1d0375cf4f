#include "catalogue/field_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velk {
namespace {

std::vector<std::string> AllFields(std::string_view text) {
  FieldReader reader(text);
  std::vector<std::string> fields;
  while (auto field = reader.ReadField()) fields.emplace_back(*field);
  return fields;
}

TEST(FieldReader, SplitsAtCommasAndLineEndsAndUnquotesTexts) {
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

TEST(FieldReader, CountsLinesForMessages) {
  FieldReader reader("a\r\nb\nc");
  reader.ReadField();
  reader.ReadField();
  EXPECT_EQ(reader.CurrentLine(), 3);
  EXPECT_EQ(reader.LineAt(0), 1);
}

}  // namespace
}  // namespace velk

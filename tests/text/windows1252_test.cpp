/*
 * Checks that file text comes out as UTF-8: valid UTF-8 is kept, and a single bad sequence makes
 * the whole text be read byte by byte as Windows-1252.
 */
#include "text/windows1252.h"

#include <gtest/gtest.h>

namespace velk::test {
namespace {

// In the mixed row the valid pair C3 BC is therefore converted too, into C3 83 C2 BC. The
// undefined byte 81 becomes U+0081, the code point of the same number.
TEST(Utf8FromFileTextTest, KeepsUtf8AndReadsAnythingElseAsWindows1252) {
  const struct {
    const char* what;
    std::string text;
    std::string utf8;
  } cases[] = {
      {"plain ASCII", "Roof Rack 2", "Roof Rack 2"},
      {"UTF-8 stays", "R\xC3\xBCstung \xE2\x80\x94 \xF0\x9F\x9A\x97", "R\xC3\xBCstung \xE2\x80\x94 \xF0\x9F\x9A\x97"},
      {"a Windows-1252 letter", "R\xFCstung", "R\xC3\xBCstung"},
      {"the code page's own signs", "\x80 \x85 \x99", "\xE2\x82\xAC \xE2\x80\xA6 \xE2\x84\xA2"},
      {"a byte the code page leaves undefined", "a\x81", "a\xC2\x81"},
      {"a longer form than needed", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
      {"a surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},
      {"a sequence cut short", "x\xE2\x82", "x\xC3\xA2\xE2\x80\x9A"},
      {"UTF-8 and Windows-1252 mixed", "\xC3\xBC\xFC", "\xC3\x83\xC2\xBC\xC3\xBC"},
      {"nothing", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8FromFileText(c.text), c.utf8) << c.what;
}

}  // namespace
}  // namespace velk::test

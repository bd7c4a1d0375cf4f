// The wildcard patterns of "==", "!=" and ":=".
#include "script/pattern.h"

#include <gtest/gtest.h>

#include <string>

namespace velk {
namespace {

TEST(MatchPattern, WildcardsListsAndRanges) {
  const struct {
    const char* text;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"Sedan", "Sedan", true},
      {"Sedan", "sedan", false},  // with regard to case
      {"Sedan", "Sed*", true},
      {"Sedan", "*", true},
      {"", "*", true},
      {"", "", true},
      {"", "?", false},
      {"a", "", false},
      {"Sedan", "S*n", true},
      {"Sedan", "S*a", false},
      {"Sedan", "*d*", true},
      {"Sedan", "**an", true},
      {"Sedan", "?edan", true},
      {"Sedan", "????", false},
      {"Sedan", "?????", true},
      {"b2", "b#", true},
      {"bb", "b#", false},
      {"2.5", "#.#", true},
      {"a", "[abc]", true},
      {"d", "[abc]", false},
      {"d", "[!abc]", true},
      {"a", "[!abc]", false},
      {"m", "[a-z]", true},
      {"M", "[a-z]", false},
      {"-", "[a-]", true},
      {"-", "[-a]", true},
      {"b", "[-a]", false},
      {"!", "[!]", true},  // a negated empty list takes any character
      {"a", "[]", false},
      {"*", "[*]", true},
      {"x", "[*]", false},
      {"?", "[?]", true},
      {"#", "[#]", true},
      {"[", "[[]", true},
      {"]", "]", true},
      {"k", "[z-a]", false},  // a range whose ends are the wrong way round holds nothing
      {"'Big Truck'", "'Big*'", true},
      {"\xE9t\xE9", "[\xE0-\xEF]t?", true},  // codes beyond ASCII compare unsigned
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*a*a*a*a*c", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchPattern(c.text, c.pattern), c.matches)
        << "'" << c.text << "' against '" << c.pattern << "'";
  }
}

TEST(MatchPattern, AnUnclosedListFailsWhateverTheText) {
  for (const char* pattern : {"[", "a[", "[abc", "*[", "[a]]["}) {
    EXPECT_EQ(MatchPattern("a", pattern), std::nullopt) << pattern;
    EXPECT_EQ(MatchPattern("zzz", pattern), std::nullopt) << pattern;
  }
}

}  // namespace
}  // namespace velk

// The wildcard patterns of "==", "!=" and ":=".
#include "script/pattern.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace velk {
namespace {

// Tests MatchPattern by fixed examples, by malformed patterns, by comparison with a simple second
// matcher, and by very long input. The result is an optional: true or false when the pattern is
// well formed, nullopt when a list is left open. ReferenceMatch serves the random comparison,
// which feeds both matchers the same text and pattern and expects equal answers.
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
    // An empty optional equals neither true nor false, so a row expecting false also proves that
    // its pattern was accepted as well formed.
    EXPECT_EQ(MatchPattern(c.text, c.pattern), c.matches)
        << "'" << c.text << "' against '" << c.pattern << "'";
  }
}

TEST(MatchPattern, AnUnclosedListFailsWhateverTheText) {
  // In "a[" against "zzz" the first letter already differs, yet the answer must still be nullopt
  // and not false. The form of the whole pattern therefore counts even where the text fails
  // earlier. "[a]][" closes one list, takes a plain "]" and then opens a list that never ends.
  for (const char* pattern : {"[", "a[", "[abc", "*[", "[a]]["}) {
    EXPECT_EQ(MatchPattern("a", pattern), std::nullopt) << pattern;
    EXPECT_EQ(MatchPattern("zzz", pattern), std::nullopt) << pattern;
  }
}

// The plain recursive reading of a pattern, slow but plainly right, for short texts.
bool ReferenceMatch(std::string_view text, std::string_view pattern) {
  if (pattern.empty()) return text.empty();
  if (pattern[0] == '*') {
    // The bound is inclusive: the last turn hands over the empty rest, which lets "*" take the
    // whole text.
    for (std::size_t skip = 0; skip <= text.size(); ++skip) {
      if (ReferenceMatch(text.substr(skip), pattern.substr(1))) return true;
    }
    return false;
  }
  // Each remaining kind of piece takes exactly one character, so an empty text fails here, before
  // text[0] is read below.
  if (text.empty()) return false;
  std::size_t length = 1;
  bool fits = false;
  if (pattern[0] == '[') {
    // Needs a closed list, which the pieces of the random test provide. For "[!a]" the length is 4
    // and the members are the one character from index 2; for "[ab]" they are the two from index
    // 1. Ranges are not understood here, so a piece such as "[a-z]" must not be added to the
    // random test.
    length = pattern.find(']', 1) + 1;
    const bool negated = pattern[1] == '!';
    const std::string_view members = pattern.substr(negated ? 2 : 1, length - (negated ? 3 : 2));
    fits = (members.find(text[0]) != std::string_view::npos) != negated;
  } else {
    fits =
        pattern[0] == '?' || (pattern[0] == '#' ? text[0] >= '0' && text[0] <= '9' : pattern[0] == text[0]);
  }
  return fits && ReferenceMatch(text.substr(1), pattern.substr(length));
}

TEST(MatchPattern, AgreesWithThePlainReadingOnManyShortCases) {
  // The fixed seed gives the same cases in each run, so a failure can be repeated. Texts have up
  // to nine characters and patterns up to six pieces, which keeps the recursion affordable.
  std::mt19937 random(15);
  const std::string text_letters = "ab1";
  const std::string pattern_pieces[] = {"a", "b", "1", "?", "#", "*", "*", "[ab]", "[!a]", "ab", "ba"};
  for (int n = 0; n < 20000; ++n) {
    std::string text;
    for (std::size_t i = random() % 10; i > 0; --i) text += text_letters[random() % text_letters.size()];
    std::string pattern;
    for (std::size_t i = random() % 7; i > 0; --i)
      pattern += pattern_pieces[random() % std::size(pattern_pieces)];
    EXPECT_EQ(MatchPattern(text, pattern), ReferenceMatch(text, pattern))
        << "'" << text << "' against '" << pattern << "'";
  }
}

// Long texts against patterns whose runs almost fit everywhere: each run is searched in
// one pass over the text, where backtracking took the product of the two lengths.
TEST(MatchPattern, LongTextsAgainstNearlyFittingRuns) {
  // Two runs of 200000 fill this text exactly, so "*run*run*" matches, while one more "a" or a
  // leading "?" asks for 400001 characters and fails.
  const std::string text(400000, 'a');
  const std::string run(200000, 'a');
  const struct {
    std::string text;
    std::string pattern;
    bool matches;
  } cases[] = {
      {text, "*" + run + "b*", false},           {text, "*" + run + "*", true},
      {text, "*" + run + "*" + run + "*", true}, {text, "*" + run + "*" + run + "a*", false},
      {text + "b", "*" + run + "?b", true},      {text, "?*" + run + "*" + run, false},
      {text, "*" + run + "[!a]*", false},
  };
  // Only the pattern's length is added to a failure, as the pattern itself has hundreds of
  // thousands of characters.
  for (const auto& c : cases) EXPECT_EQ(MatchPattern(c.text, c.pattern), c.matches) << c.pattern.size();
}

}  // namespace
}  // namespace velk

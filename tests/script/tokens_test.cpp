// Cutting statements into tokens and finding the operator to apply next.
#include "script/tokens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/script_context.h"

namespace velk {
namespace {

// NextToken takes the view by reference and shortens it to the rest, which is what ends the loop.
// The view is passed in by value, so the caller's own stays whole.
std::vector<std::string> Cut(std::string_view statement) {
  std::vector<std::string> tokens;
  while (!statement.empty()) tokens.emplace_back(NextToken(statement));
  return tokens;
}

// A leading blank gives an empty first token, since the cut falls at once, whereas trailing blanks
// vanish with the trimming of the rest. That is why three blanks alone make exactly one empty
// token. A tab does not separate, and a quote in the middle of a token protects blanks just as one
// at its start does.
TEST(NextToken, CutsAtBlanksOutsideSingleQuotes) {
  const struct {
    const char* statement;
    std::vector<std::string> tokens;
  } cases[] = {
      {"Accel = Accel + Level", {"Accel", "=", "Accel", "+", "Level"}},
      {"a+b", {"a+b"}},
      {"Name == 'Big Truck'", {"Name", "==", "'Big Truck'"}},
      {"x'y z", {"x'y z"}},  // the quote has no partner, so the token runs to the end
      {"a'b c'd e", {"a'b c'd", "e"}},
      {"'a' 'b'", {"'a'", "'b'"}},
      {"'a''b c' d", {"'a''b c'", "d"}},
      {"a    b", {"a", "b"}},
      {"a\tb", {"a\tb"}},
      {" x = 5", {"", "x", "=", "5"}},
      {"   ", {""}},
      {"x = 5   ", {"x", "=", "5"}},
      {"= =", {"=", "="}},
      {"'+'", {"'+'"}},
      {"' '", {"' '"}},
      {"'", {"'"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Cut(c.statement), c.tokens) << "statement: " << c.statement;
}

// The rest loses blanks at both ends but keeps those inside: after "a" it is "b  c", still with
// two blanks between.
TEST(NextToken, LeavesTheRestTrimmed) {
  std::string_view text = "a   b  c  ";
  EXPECT_EQ(NextToken(text), "a");
  EXPECT_EQ(text, "b  c");
  EXPECT_EQ(NextToken(text), "b");
  EXPECT_EQ(text, "c");
  EXPECT_EQ(NextToken(text), "c");
  EXPECT_TRUE(text.empty());
}

TokenList RawList(const std::vector<std::string>& texts) {
  TokenList tokens;
  for (const std::string& text : texts) tokens.push_back(TokenEntry::Raw(text));
  return tokens;
}

// The entries a statement of these tokens starts its evaluation with.
WorkList WorkOver(const TokenList& tokens) {
  WorkList entries;
  for (const TokenEntry& token : tokens) entries.push_back(WorkEntry::Raw(token));
  return entries;
}

// Level 0 marks a text that is no operator. The quoted '+' belongs there too, because the quotes
// are part of the token.
TEST(OperatorTable, EveryOperatorTextHasItsLevel) {
  const struct {
    const char* text;
    int level;
  } cases[] = {
      {":", 1},  {":=", 1},  {"^", 2},  {"*", 3},  {"/", 3},  {"+", 4},  {"-", 4},  {"&", 4},
      {"|", 4},  {"?", 5},   {"<<", 5}, {">>", 5}, {"<", 6},  {"<=", 6}, {"==", 6}, {">=", 6},
      {">", 6},  {"!=", 6},  {"&&", 7}, {"||", 7}, {"=", 8},  {"+=", 8}, {"-=", 8}, {"*=", 8},
      {"/=", 8}, {"'+'", 0}, {"a", 0},  {"", 0},   {"=>", 0}, {"**", 0}, {"!", 0},  {"%", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(TokenEntry::Raw(c.text).level, c.level) << "token: " << c.text;
}

// Levels count from 1 and the table from 0. A slot with an empty text is unused: level 4 has four
// operators and leaves two slots free, level 6 has six comparisons and leaves none.
TEST(OperatorTable, LevelSixAloneFillsAllSixSlots) {
  for (int level = 1; level <= kOperatorLevels; ++level) {
    int filled = 0;
    for (const OperatorSlot& slot : OperatorTable[level - 1]) filled += slot.text.empty() ? 0 : 1;
    // Compares two truth values, so it fails for a full row elsewhere as well as for a gap in
    // level 6.
    EXPECT_EQ(filled == kSlotsPerLevel, level == 6) << "level " << level;
  }
}

// Positions count from 1, and 0 means that the level does not occur. Taking the leftmost makes 1 -
// 2 + 3 start with the minus and give 2; starting with the plus would give -4.
TEST(FindOperator, FindsTheLeftmostRawTokenOfTheLevel) {
  const struct {
    std::vector<std::string> tokens;
    int level;
    int position;
  } cases[] = {
      {{"a", "&&", "b"}, 4, 0},  // "&&" is not "&"
      {{"a", "&&", "b"}, 7, 2},
      {{"1", "+", "2", "*", "3"}, 3, 4},
      {{"1", "-", "2", "+", "3"}, 4, 2},
      {{"1", "+", "2", "-", "3"}, 4, 2},
      {{"a", "=", "b", "=", "3"}, 8, 2},
      {{"x", "==", "y"}, 8, 0},
      {{}, 1, 0},
  };
  for (const auto& c : cases) {
    const TokenList tokens = RawList(c.tokens);
    EXPECT_EQ(FindOperator(WorkOver(tokens), c.level), c.position) << "level " << c.level;
  }
}

// Index 0 is position 1. Once that entry holds a value, its former "+" must not be found again, so
// the search goes on to the third entry.
TEST(FindOperator, ComputedValuesNeverMatch) {
  const TokenList tokens = RawList({"+", "x", "+"});
  WorkList entries = WorkOver(tokens);
  entries[0] = WorkEntry::Value(0);  // the value of a former "+" and its operands
  EXPECT_EQ(FindOperator(entries, 4), 3);
}

// Both stores are given an entry first; otherwise their being empty afterwards would prove
// nothing.
TEST(InitEvaluator, FillsTheTableAndGivesFreshStores) {
  ScriptState state;
  state.GlobalStore.Add(ScriptValue::MakeNumber(1), "x");
  state.LocalStore.Add(ScriptValue::MakeNumber(2), "y");
  InitEvaluator(state);
  EXPECT_TRUE(state.operator_table_filled);
  EXPECT_TRUE(state.GlobalStore.Empty());
  EXPECT_TRUE(state.LocalStore.Empty());
}

// Numbers are written with fifteen significant digits at most, so 1/3 ends after fifteen threes,
// and 1e15, which needs sixteen, changes to the exponent form.
TEST(TextForm, WritesEveryKindOfValue) {
  const struct {
    ScriptValue value;
    const char* text;
  } cases[] = {
      {ScriptValue::MakeNumber(14), "14"},      {ScriptValue::MakeNumber(0.5), "0.5"},
      {ScriptValue::MakeNumber(1e15), "1E+15"}, {ScriptValue::MakeNumber(1.0 / 3), "0.333333333333333"},
      {ScriptValue::MakeText("'ab'"), "'ab'"},  {ScriptValue::MakeEmpty(), ""},
      {ScriptValue::MakeBoolean(true), "-1"},   {ScriptValue::MakeBoolean(false), "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextForm(c.value), c.text);
}

}  // namespace
}  // namespace velk

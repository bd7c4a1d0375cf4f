// The pieces that statement evaluation rests on: how a statement is cut into tokens,
// the token list that evaluation rewrites, and the operator table with its eight levels.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/script_value.h"

namespace velk {

struct ScriptState;

// Positions inside a statement and the number of its tokens are 16-bit quantities.
inline constexpr std::size_t kMaxStatementLength = 32767;

enum class Operator : std::uint8_t {
  None,
  Select,
  Position,
  Power,
  Multiply,
  Divide,
  Add,
  Subtract,
  BitAnd,
  BitOr,
  Choose,
  Smaller,
  Larger,
  Less,
  LessOrEqual,
  Matches,
  GreaterOrEqual,
  Greater,
  NotMatches,
  And,
  Or,
  Assign,
  AddAssign,
  SubtractAssign,
  MultiplyAssign,
  DivideAssign,
};

struct OperatorSlot {
  std::string_view text;  // empty for a slot that holds nothing
  Operator op = Operator::None;
};

inline constexpr int kOperatorLevels = 8;
inline constexpr int kSlotsPerLevel = 6;
using OperatorLevel = std::array<OperatorSlot, kSlotsPerLevel>;

// Most binding level first; evaluation applies each level completely, left to right,
// before it looks at the next, so precedence and grouping follow from this table alone.
inline constexpr std::array<OperatorLevel, kOperatorLevels> OperatorTable{{
    {{{":", Operator::Select}, {":=", Operator::Position}}},
    {{{"^", Operator::Power}}},
    {{{"*", Operator::Multiply}, {"/", Operator::Divide}}},
    {{{"+", Operator::Add}, {"-", Operator::Subtract}, {"&", Operator::BitAnd}, {"|", Operator::BitOr}}},
    {{{"?", Operator::Choose}, {"<<", Operator::Smaller}, {">>", Operator::Larger}}},
    {{{"<", Operator::Less},
      {"<=", Operator::LessOrEqual},
      {"==", Operator::Matches},
      {">=", Operator::GreaterOrEqual},
      {">", Operator::Greater},
      {"!=", Operator::NotMatches}}},
    {{{"&&", Operator::And}, {"||", Operator::Or}}},
    {{{"=", Operator::Assign},
      {"+=", Operator::AddAssign},
      {"-=", Operator::SubtractAssign},
      {"*=", Operator::MultiplyAssign},
      {"/=", Operator::DivideAssign}}},
}};

// A token exactly as cut, with what can be known of it before any run.
struct TokenEntry {
  std::string_view raw;  // points into the statement's text
  // The operator the token spells and its level (1 to 8), found once when the token is
  // cut so that the search for operators compares levels, not texts.
  Operator op = Operator::None;
  int level = 0;
  // A token that begins with a letter and holds no dot can only name a window field;
  // found when the token is cut, so that reading it goes straight to the field.
  bool field_name = false;
  // Where that field stands in the window, found when the script is cut; -1 while the
  // window has no field of that name, which is then looked up by name on every read.
  int field_place = -1;
  // The number of a plain integer token ("2", "-15"), which reads the same in every
  // locale and so can be read once.
  std::optional<double> plain_number;

  static TokenEntry Raw(std::string_view text);
};

using TokenList = std::vector<TokenEntry>;

// One entry of the list a statement is evaluated in: a token as cut, or a value that has
// replaced an operator and its operands. Applying an operator shifts the entries after
// it, so an entry is small and copied as plain bytes: a computed number stands in the
// entry itself, any other computed value among the statement's values.
struct WorkEntry {
  const TokenEntry* token = nullptr;  // nothing for a computed value
  bool holds_number = false;          // a computed number, which is number
  double number = 0;
  std::uint32_t value = 0;            // else a computed value's index among the statement's values
  int level = 0;                      // the token's operator level; 0 for a computed value

  static WorkEntry Raw(const TokenEntry& token) { return {&token, false, 0, 0, token.level}; }
  static WorkEntry Number(double number) { return {nullptr, true, number, 0, 0}; }
  static WorkEntry Value(std::uint32_t value) { return {nullptr, false, 0, value, 0}; }
  bool IsComputed() const { return token == nullptr; }
  bool HoldsValue() const { return token == nullptr && !holds_number; }
};

using WorkList = std::vector<WorkEntry>;

// The lists that a statement is evaluated in, kept from one statement to the next so
// that evaluating one allocates nothing.
struct StatementWork {
  WorkList entries;
  std::vector<ScriptValue> values;  // the values that computed entries stand for
};

// Marks the operator table as filled and gives the run fresh, empty variable stores.
void InitEvaluator(ScriptState& state);

// Cuts the next token, and the blank that ended it, from the front of text, which is
// left trimmed of blanks. A blank inside a pair of single quotes does not separate.
std::string_view NextToken(std::string_view& text);

// The 1-based position of the leftmost raw token that spells an operator of the level
// (1 to 8), or 0 when there is none; the search may begin after the first from entries,
// when the caller knows that none stands before.
int FindOperator(const WorkList& entries, int level, std::size_t from = 0);

}  // namespace velk

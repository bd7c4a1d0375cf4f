// The pieces that statement evaluation rests on: how a statement is cut into tokens,
// the token list that evaluation rewrites, and the operator table with its eight levels.
#pragma once

#include <array>
#include <cstdint>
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

// One entry of a token list: a raw token exactly as cut, or a value that has replaced
// an operator and its operands.
struct TokenEntry {
  bool computed = false;
  std::string_view raw;  // a raw token's text; it points into the statement being evaluated
  // The operator a raw token spells and its level (1 to 8), found once when the token
  // is cut so that the search for operators compares levels, not texts.
  Operator op = Operator::None;
  int level = 0;
  // A raw token that begins with a letter and holds no dot can only name a window
  // field; found when the token is cut, so that reading it goes straight to the field.
  bool field_name = false;
  ScriptValue value;  // a computed value

  static TokenEntry Raw(std::string_view text);
  static TokenEntry Computed(ScriptValue value);
};

using TokenList = std::vector<TokenEntry>;

// Marks the operator table as filled and gives the run fresh, empty variable stores.
void InitEvaluator(ScriptState& state);

// Cuts the next token, and the blank that ended it, from the front of text, which is
// left trimmed of blanks. A blank inside a pair of single quotes does not separate.
std::string_view NextToken(std::string_view& text);

// The 1-based position of the leftmost raw token that spells an operator of the level
// (1 to 8), or 0 when there is none.
int FindOperator(const TokenList& tokens, int level);

}  // namespace velk

#include "script/evaluator.h"

#include <bit>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "script/pattern.h"
#include "script/tokens.h"
#include "script/variables.h"
#include "text/message_text.h"
#include "text/number_text.h"

namespace velk {
namespace {

// A statement that cannot go on, with why, and the token at which it failed once the
// operator being applied is known. It never leaves this file: EvalStatement turns it
// into the message to the user, the reason for the author, and the empty value.
struct StatementFailure {
  std::string reason;
  const TokenEntry* at = nullptr;
};

[[noreturn]] void Fail(std::string reason) { throw StatementFailure{std::move(reason), nullptr}; }

constexpr std::string_view kTestVariable = "Global.test";

// Beyond the range of a double is an overflow.
double Checked(double result) {
  if (!std::isfinite(result)) Fail("overflow: the result is beyond the range of numbers");
  return result;
}

// An operand where a number is needed: the empty value counts as 0, a text fails.
double NumberOf(const ScriptValue& value) {
  switch (value.kind) {
    case ScriptValue::Kind::Number:
      return value.number;
    case ScriptValue::Kind::Boolean:
      return value.boolean ? -1 : 0;
    case ScriptValue::Kind::Text:
      Fail("the text " + ShortenedForMessage(value.text) + " stands where a number is needed");
    case ScriptValue::Kind::Empty:
      break;
  }
  return 0;
}

int32_t Int32Of(const ScriptValue& value) {
  const double number = NumberOf(value);
  const std::optional<int32_t> rounded = RoundToInt32(number);
  if (!rounded) Fail("overflow: " + FormatNumber(number) + " does not fit a 32-bit number");
  return *rounded;
}

double Power(double base, double exponent) {
  if (base == 0 && exponent < 0) Fail("0 to a negative power is undefined");
  const double result = std::pow(base, exponent);
  if (std::isnan(result)) Fail("a negative number to a fractional power is undefined");
  return Checked(result);
}

// "+" joins texts and lets an empty operand leave the other one as it is.
ScriptValue Plus(const ScriptValue& left, const ScriptValue& right) {
  if (left.IsEmpty() && right.IsEmpty()) return ScriptValue::MakeNumber(0);
  if (left.IsEmpty()) return right;
  if (right.IsEmpty()) return left;
  if (left.IsText() && right.IsText()) {
    // A text that keeps doubling would take all memory in a few dozen steps.
    if (left.text.size() + right.text.size() > kMaxTextLength)
      Fail("overflow: the joined text would be longer than " + std::to_string(kMaxTextLength) +
           " characters");
    return ScriptValue::MakeText(left.text + right.text);
  }
  return ScriptValue::MakeNumber(Checked(NumberOf(left) + NumberOf(right)));
}

// The arithmetic of levels 2 to 4 and of the compound assignments.
ScriptValue Arithmetic(Operator op, const ScriptValue& left, const ScriptValue& right) {
  switch (op) {
    case Operator::Add:
    case Operator::AddAssign:
      return Plus(left, right);
    case Operator::Subtract:
    case Operator::SubtractAssign:
      return ScriptValue::MakeNumber(Checked(NumberOf(left) - NumberOf(right)));
    case Operator::Multiply:
    case Operator::MultiplyAssign:
      return ScriptValue::MakeNumber(Checked(NumberOf(left) * NumberOf(right)));
    case Operator::Divide:
    case Operator::DivideAssign: {
      const double dividend = NumberOf(left);
      const double divisor = NumberOf(right);
      if (divisor == 0) Fail("division by zero");
      return ScriptValue::MakeNumber(Checked(dividend / divisor));
    }
    case Operator::Power:
      return ScriptValue::MakeNumber(Power(NumberOf(left), NumberOf(right)));
    default:
      break;
  }
  Fail("the operator does not compute a value");
}

template <class T>
int ThreeWay(const T& left, const T& right) {
  return left < right ? -1 : (right < left ? 1 : 0);
}

// Numbers numerically, texts by character codes with their quotes, and every number
// below every text; the empty value is 0 against a number and the empty string against
// a text.
int Compare(const ScriptValue& left, const ScriptValue& right) {
  const bool left_text = left.IsText() || (left.IsEmpty() && right.IsText());
  const bool right_text = right.IsText() || (right.IsEmpty() && left.IsText());
  if (left_text && right_text) return ThreeWay(left.text, right.text);
  if (left_text) return 1;
  if (right_text) return -1;
  return ThreeWay(NumberOf(left), NumberOf(right));
}

bool Matches(const ScriptValue& value, const ScriptValue& pattern) {
  const std::optional<bool> match = MatchPattern(TextForm(value), TextForm(pattern));
  if (!match) Fail("the pattern " + ShortenedForMessage(TextForm(pattern)) + " is malformed");
  return *match;
}

bool Truth(const ScriptValue& value) { return NumberOf(value) != 0; }

// Comparisons, logical and bitwise operators leave their result in the test variable,
// which "?" reads.
ScriptValue WriteTest(ScriptContext& context, ScriptValue result) {
  SetVariable(context, kTestVariable, result);
  return result;
}

ScriptValue Choose(ScriptContext& context, const ScriptValue& left, const ScriptValue& right) {
  return NumberOf(GetVariable(context, kTestVariable)) != 0 ? left : right;
}

ScriptValue Logical(Operator op, const ScriptValue& left, const ScriptValue& right) {
  // Both operands are always read: there is no short cut.
  const bool left_true = Truth(left);
  const bool right_true = Truth(right);
  return ScriptValue::MakeBoolean(op == Operator::And ? left_true && right_true : left_true || right_true);
}

bool Comparison(Operator op, const ScriptValue& left, const ScriptValue& right) {
  switch (op) {
    case Operator::Less:
      return Compare(left, right) < 0;
    case Operator::LessOrEqual:
      return Compare(left, right) <= 0;
    case Operator::GreaterOrEqual:
      return Compare(left, right) >= 0;
    case Operator::Greater:
      return Compare(left, right) > 0;
    case Operator::Matches:
      return Matches(left, right);
    case Operator::NotMatches:
    default:
      return !Matches(left, right);
  }
}

// The value of an entry as an operand.
ScriptValue Operand(ScriptContext& context, const StatementWork& work, WorkEntry entry) {
  if (!entry.IsComputed()) return GetVariable(context, *entry.token);
  if (entry.holds_number) return ReadComputedNumber(entry.number);
  return ReadComputed(context, work.values[entry.value]);
}

// The value left in the entry list is the right operand, not the variable's new value.
ScriptValue Assign(ScriptContext& context, Operator op, WorkEntry target, ScriptValue right) {
  // A computed value on the left names no variable; the assignment is ignored.
  if (target.IsComputed()) return right;
  if (op == Operator::Assign) {
    SetVariable(context, *target.token, right);
  } else {
    SetVariable(context, *target.token, Arithmetic(op, GetVariable(context, *target.token), right));
  }
  return right;
}

ScriptValue ApplyTwoOperand(ScriptContext& context, const StatementWork& work, Operator op, WorkEntry left_entry,
                            WorkEntry right_entry) {
  switch (op) {
    case Operator::Assign:
    case Operator::AddAssign:
    case Operator::SubtractAssign:
    case Operator::MultiplyAssign:
    case Operator::DivideAssign:
      return Assign(context, op, left_entry, Operand(context, work, right_entry));
    default:
      break;
  }
  const ScriptValue left = Operand(context, work, left_entry);
  const ScriptValue right = Operand(context, work, right_entry);
  switch (op) {
    case Operator::BitAnd:
      return WriteTest(context, ScriptValue::MakeNumber(Int32Of(left) & Int32Of(right)));
    case Operator::BitOr:
      return WriteTest(context, ScriptValue::MakeNumber(Int32Of(left) | Int32Of(right)));
    case Operator::Choose:
      return Choose(context, left, right);
    case Operator::Smaller:
      return Compare(left, right) < 0 ? left : right;
    case Operator::Larger:
      return Compare(left, right) > 0 ? left : right;
    case Operator::Less:
    case Operator::LessOrEqual:
    case Operator::Matches:
    case Operator::GreaterOrEqual:
    case Operator::Greater:
    case Operator::NotMatches:
      return WriteTest(context, ScriptValue::MakeBoolean(Comparison(op, left, right)));
    case Operator::And:
    case Operator::Or:
      return WriteTest(context, Logical(op, left, right));
    default:
      return Arithmetic(op, left, right);
  }
}

// ":" selects the entry n places after itself, n being the selector held within 1 and
// the number of entries by the comparison of operands (so a text selector, beyond every
// number, takes the last entry); a selector between two whole numbers goes to the
// nearest one, halves to the even one. With no entries the selector falls to 0 and
// selects the ":" itself, unless it was raised to 1 first.
ScriptValue Select(ScriptContext& context, const StatementWork& work, std::size_t at, const ScriptValue& selector) {
  const std::size_t entries = work.entries.size() - at - 1;
  std::size_t n = 0;
  if (Compare(selector, ScriptValue::MakeNumber(1)) < 0) {
    n = 1;
  } else if (Compare(selector, ScriptValue::MakeNumber(static_cast<double>(entries))) > 0) {
    n = entries;
  } else {
    n = static_cast<std::size_t>(std::nearbyint(selector.number));
  }
  if (at + n >= work.entries.size()) Fail("':' has no entry to select");
  return Operand(context, work, work.entries[at + n]);
}

// ":=" gives the place of the first entry after itself that the left operand matches as
// a pattern, reading no entry beyond it; the empty value when none matches.
ScriptValue Position(ScriptContext& context, const StatementWork& work, std::size_t at, const ScriptValue& value) {
  for (std::size_t i = at + 1; i < work.entries.size(); ++i) {
    if (Matches(value, Operand(context, work, work.entries[i])))
      return ScriptValue::MakeNumber(static_cast<double>(i - at));
  }
  return ScriptValue::MakeEmpty();
}

// Puts a result in the place of the entry at. The value of an entry computed already is
// no longer read, so its place among the values is taken over.
void PutResult(StatementWork& work, std::size_t at, ScriptValue&& result) {
  WorkEntry& entry = work.entries[at];
  if (result.IsNumber()) {
    entry = WorkEntry::Number(result.number);
  } else if (entry.HoldsValue()) {
    work.values[entry.value] = std::move(result);
  } else {
    entry = WorkEntry::Value(static_cast<std::uint32_t>(work.values.size()));
    work.values.push_back(std::move(result));
  }
}

// Applies the operator at the 0-based index at and puts its result in the place of the
// left operand.
void ApplyOperator(ScriptContext& context, StatementWork& work, std::size_t at) {
  if (at == 0) Fail("an operator needs a value before it");
  WorkList& entries = work.entries;
  const Operator op = entries[at].token->op;
  if (entries[at].level == 1) {
    const ScriptValue left = Operand(context, work, entries[at - 1]);
    ScriptValue result = op == Operator::Select ? Select(context, work, at, left) : Position(context, work, at, left);
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at), entries.end());
    PutResult(work, at - 1, std::move(result));
    return;
  }
  if (at + 1 == entries.size()) Fail("an operator needs a value after it");
  ScriptValue result = ApplyTwoOperand(context, work, op, entries[at - 1], entries[at + 1]);
  PutResult(work, at - 1, std::move(result));
  entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at), entries.begin() + static_cast<std::ptrdiff_t>(at + 2));
}

// The failure of an operator is put at the operator's token, with what its operands'
// names read as when a lookup found nothing there.
void Apply(ScriptContext& context, StatementWork& work, std::size_t at) {
  try {
    ApplyOperator(context, work, at);
  } catch (StatementFailure& failure) {
    if (failure.at) throw;
    const WorkList& entries = work.entries;
    failure.at = entries[at].token;
    for (const std::size_t operand : {at - 1, at + 1}) {
      if (operand >= entries.size() || entries[operand].IsComputed()) continue;
      const std::string nothing = WhyNothing(context, *entries[operand].token);
      if (!nothing.empty()) failure.reason += "; " + nothing;
    }
    throw;
  }
}

// Leaves what remains of the statement in the work it returns.
const StatementWork& Evaluate(ScriptContext& context, const CutStatement& statement) {
  // A statement within the character limit is also within the token limit: every token
  // after the first takes a blank and a character of its own.
  if (statement.text.size() > kMaxStatementLength)
    Fail("the statement is longer than " + std::to_string(kMaxStatementLength) + " characters");
  std::deque<StatementWork>& all_work = context.state.statement_work;
  const auto depth = static_cast<std::size_t>(context.state.run_depth);
  if (all_work.size() <= depth) all_work.resize(depth + 1);
  StatementWork& work = all_work[depth];
  work.entries.assign(statement.start.begin(), statement.start.end());
  work.values.clear();
  // Only the levels that some token spells, most binding first.
  for (unsigned pending = statement.levels; pending != 0; pending &= pending - 1) {
    const int level = std::countr_zero(pending) + 1;
    // An operator applied leaves its result where its left operand stood, and no
    // operator of the level before it: the next search begins at that result.
    for (int k = FindOperator(work.entries, level); k != 0;
         k = FindOperator(work.entries, level, static_cast<std::size_t>(k - 2))) {
      Apply(context, work, static_cast<std::size_t>(k - 1));
    }
  }
  return work;
}

void ShowFailure(ScriptContext& context, const CutStatement& statement, const StatementFailure& failure) {
  context.dialogs.Message("Error in statement " + QuotedForMessage(statement.text));
  FailureReason why;
  why.script = std::string(statement.script);
  why.statement = std::string(statement.text);
  why.reason = failure.reason;
  const char* at = failure.at ? failure.at->raw.data() : statement.text.data();
  why.offset = static_cast<std::size_t>(at - statement.script.data());
  if (failure.at) why.token = std::string(failure.at->raw);
  context.dialogs.ExplainFailure(why);
}

}  // namespace

ScriptValue EvalStatement(ScriptContext& context, const CutStatement& statement) {
  try {
    const StatementWork& rest = Evaluate(context, statement);
    return rest.entries.empty() ? ScriptValue::MakeEmpty() : Operand(context, rest, rest.entries.front());
  } catch (const StatementFailure& failure) {
    ShowFailure(context, statement, failure);
    return ScriptValue::MakeEmpty();
  }
}

void RunStatement(ScriptContext& context, const CutStatement& statement) {
  try {
    Evaluate(context, statement);
  } catch (const StatementFailure& failure) {
    ShowFailure(context, statement, failure);
  }
}

ScriptValue EvalStatement(ScriptContext& context, std::string_view statement) {
  // The tokens point into this copy, which the window's reactions to an assignment
  // cannot change while the statement runs.
  const std::string text(statement);
  return EvalStatement(context, CutIntoTokens(text));
}

}  // namespace velk

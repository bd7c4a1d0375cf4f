#include "script/script_runner.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "script/evaluator.h"
#include "script/tokens.h"
#include "text/number_text.h"

namespace velk {
namespace {

// Positions inside a script are 16-bit quantities.
constexpr std::size_t kMaxScriptLength = 32767;

// Runs nest when an assignment starts the window's reactions; a script whose effect
// starts itself again would otherwise recurse until the stack overflows.
constexpr int kMaxRunDepth = 64;

// Counts one run as nested for as long as it lasts, whichever way it ends.
class NestedRun {
 public:
  explicit NestedRun(ScriptState& state) : state_(state) {
    if (state_.run_depth >= kMaxRunDepth || state_.nesting_overflowed) {
      state_.nesting_overflowed = true;
      throw NestingFailure("Scripts are nested too deeply (more than " + std::to_string(kMaxRunDepth) +
                             " runs inside each other)");
    }
    ++state_.run_depth;
  }
  ~NestedRun() {
    if (--state_.run_depth == 0) state_.nesting_overflowed = false;
  }
  NestedRun(const NestedRun&) = delete;
  NestedRun& operator=(const NestedRun&) = delete;

 private:
  ScriptState& state_;
};

// The first ";" outside every pair of double quotes, quotes paired from the left; an
// unpaired quote makes the rest of the script one statement.
std::size_t FindStatementEnd(std::string_view script) {
  std::size_t scan = 0;
  for (;;) {
    const std::size_t semicolon = script.find(';', scan);
    if (semicolon == std::string_view::npos) return semicolon;
    const std::size_t quote = script.find('"', scan);
    if (quote == std::string_view::npos || quote > semicolon) return semicolon;
    const std::size_t closing = script.find('"', quote + 1);
    if (closing == std::string_view::npos) return closing;
    scan = closing + 1;
  }
}

// Cuts the next statement from the front of the script: statements keep their own
// blanks, except that those after a ";" go with it.
std::string_view NextStatement(std::string_view& script) {
  const std::size_t end = FindStatementEnd(script);
  if (end == std::string_view::npos) return std::exchange(script, {});
  const std::string_view statement = script.substr(0, end);
  script.remove_prefix(end + 1);
  script.remove_prefix(std::min(script.find_first_not_of(' '), script.size()));
  return statement;
}

ScriptValue WithoutQuotes(ScriptValue result) {
  const std::string& text = result.text;
  if (result.IsText() && text.size() >= 2 && text.front() == '\'' && text.back() == '\'') {
    return ScriptValue::MakeText(text.substr(1, text.size() - 2));
  }
  return result;
}

}  // namespace

ScriptValue RunScript(ScriptContext& context, std::string_view script) {
  const NestedRun run(context.state);
  if (!context.state.operator_table_filled) InitEvaluator(context.state);
  if (script.size() > kMaxScriptLength) {
    throw ScriptRunFailure("Overflow: a script is longer than " + std::to_string(kMaxScriptLength) +
                           " characters");
  }
  // The statements point into this copy, which the window's reactions to an assignment
  // cannot change while the script runs. Cutting a statement has no effects and cannot
  // fail once the length is known to fit, so each one is cut when its turn comes.
  const std::string text(script);
  context.state.LocalStore.Clear();
  ScriptValue result = ScriptValue::MakeNumber(0);
  for (std::string_view rest = text; !rest.empty();) result = EvalStatement(context, NextStatement(rest));
  return WithoutQuotes(std::move(result));
}

void ClearVariables(ScriptState& state) {
  state.LocalStore.Clear();
  state.GlobalStore.Clear();
}

bool LimitMet(const ScriptValue& result) {
  double number = 0;
  switch (result.kind) {
    case ScriptValue::Kind::Boolean:
      return result.boolean;
    case ScriptValue::Kind::Empty:
      return false;
    case ScriptValue::Kind::Number:
      number = result.number;
      break;
    case ScriptValue::Kind::Text: {
      const std::optional<double> read = ParseNumber(result.text);
      if (!read) throw ScriptRunFailure("The limit '" + result.text + "' is not a number");
      number = *read;
      break;
    }
  }
  // Only true, -1, has no bit clear: the limit is met when its complement is zero.
  const std::optional<int32_t> whole = RoundToInt32(number);
  if (!whole)
    throw ScriptRunFailure("Overflow: the limit " + FormatNumber(number) + " is not a 32-bit number");
  return ~*whole == 0;
}

std::string ResultText(const ScriptValue& result) { return TextForm(result); }

}  // namespace velk

#include "script/script_runner.h"

#include <cmath>
#include <optional>
#include <string>
#include <memory>
#include <utility>

#include "script/cut_script.h"
#include "script/evaluator.h"
#include "script/tokens.h"
#include "text/message_text.h"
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
  // The cut is held for the whole run, so that the window's reactions to an assignment
  // cannot take its statements away. Cutting has no effects and cannot fail once the
  // length is known to fit, so cutting every statement first changes nothing.
  const std::shared_ptr<const CutScript> cut = context.state.cuts.Cut(script, context.window);
  context.state.LocalStore.Clear();
  const std::vector<CutStatement>& statements = cut->Statements();
  if (statements.empty()) return ScriptValue::MakeNumber(0);
  for (std::size_t i = 0; i + 1 < statements.size(); ++i) RunStatement(context, statements[i]);
  return WithoutQuotes(EvalStatement(context, statements.back()));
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
      if (!read) throw ScriptRunFailure("The limit " + QuotedForMessage(result.text) + " is not a number");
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

#include "script/limit_reason.h"

#include <optional>
#include <vector>

#include "script/cut_script.h"
#include "script/script_runner.h"
#include "script/tokens.h"

namespace velk {
namespace {

constexpr int kComparisonLevel = 6;
constexpr int kJoinLevel = 7;
constexpr int kAssignLevel = 8;

// Keeps the failures of the statements that the reason runs, out of the user's sight.
class KeptFailures : public UserMessages {
 public:
  void Message(const std::string& text) override {
    if (!message) message = text;
  }
  void ExplainFailure(const FailureReason& why) override {
    if (!failure) failure = why;
  }
  std::optional<std::string> message;
  std::optional<FailureReason> failure;
};

struct Outcome {
  std::optional<ScriptValue> value;  // nothing when it failed
  std::string failure;               // why, then
};

Outcome Run(ScriptContext& context, const std::string& before, std::string_view part) {
  KeptFailures kept;
  ScriptContext quiet{context.window, context.current_chassis, context.current_engine,
                      context.chosen_mods, context.edits, context.state, kept};
  Outcome outcome;
  try {
    ScriptValue value = RunScript(quiet, before + std::string(part));
    if (!kept.message) outcome.value = std::move(value);
  } catch (const ScriptRunFailure& failure) {
    kept.message = failure.what();
  }
  if (kept.message) outcome.failure = kept.failure ? kept.failure->reason : *kept.message;
  return outcome;
}

bool Met(const ScriptValue& value) {
  try {
    return LimitMet(value);
  } catch (const ScriptRunFailure&) {
    return false;  // a text that is no number allows nothing
  }
}

std::string_view Between(const TokenEntry& first, const TokenEntry& last) {
  return {first.raw.data(), static_cast<std::size_t>(last.raw.data() + last.raw.size() - first.raw.data())};
}

// The part with its values: a comparison's two sides, else the part's own value.
std::string Explained(ScriptContext& context, const std::string& before, const TokenEntry* tokens,
                      std::size_t count, const Outcome& whole) {
  const std::string_view part = Between(tokens[0], tokens[count - 1]);
  if (!whole.value) return std::string(part) + " (fails: " + whole.failure + ")";
  std::size_t comparison = 0;
  int comparisons = 0;
  for (std::size_t i = 1; i + 1 < count; ++i) {
    if (tokens[i].level == kComparisonLevel) {
      comparison = i;
      ++comparisons;
    }
  }
  if (comparisons == 1) {
    const Outcome left = Run(context, before, Between(tokens[0], tokens[comparison - 1]));
    const Outcome right = Run(context, before, Between(tokens[comparison + 1], tokens[count - 1]));
    if (left.value && right.value) {
      return std::string(part) + " (" + ResultText(*left.value) + " " + std::string(tokens[comparison].raw) + " " +
             ResultText(*right.value) + ")";
    }
  }
  return std::string(part) + " (" + ResultText(*whole.value) + ")";
}

}  // namespace

std::string LimitReason(ScriptContext& context, std::string_view limit) {
  const std::vector<CutStatement> statements = CutStatements(limit);
  std::size_t last = statements.size();
  while (last > 0 && statements[last - 1].tokens.empty()) --last;
  if (last == 0) return "the limit is empty (0)";
  const CutStatement& statement = statements[last - 1];
  // The statements before the last set what it reads (local variables above all).
  const std::string before(limit.substr(0, static_cast<std::size_t>(statement.text.data() - limit.data())));
  const TokenList& tokens = statement.tokens;

  // The parts between && and ||; a statement that assigns is one part.
  std::vector<std::pair<std::size_t, std::size_t>> parts;  // first token, count
  bool assigns = false;
  for (const TokenEntry& token : tokens) assigns = assigns || token.level == kAssignLevel;
  std::size_t first = 0;
  for (std::size_t i = 0; i <= tokens.size(); ++i) {
    if (i < tokens.size() && (assigns || tokens[i].level != kJoinLevel || i == first)) continue;
    if (i > first) parts.emplace_back(first, i - first);
    first = i + 1;
  }

  std::string reason;
  for (const auto& [start, count] : parts) {
    const Outcome outcome = Run(context, before, Between(tokens[start], tokens[start + count - 1]));
    if (outcome.value && Met(*outcome.value)) continue;
    if (!reason.empty()) reason += "; ";
    reason += Explained(context, before, &tokens[start], count, outcome);
  }
  if (!reason.empty()) return reason;
  // Each part is met alone, yet the whole is not: the whole with its value.
  const Outcome whole = Run(context, before, statement.text);
  return std::string(statement.text) + " (" + (whole.value ? ResultText(*whole.value) : "fails: " + whole.failure) + ")";
}

}  // namespace velk

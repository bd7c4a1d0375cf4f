#include "script/cut_script.h"

#include <algorithm>
#include <utility>

namespace velk {
namespace {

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

}  // namespace

CutStatement CutIntoTokens(std::string_view text) {
  CutStatement statement;
  statement.text = text;
  statement.script = text;
  statement.tokens.reserve(text.size() / 2 + 1);  // every token but the first takes a blank and a character
  for (std::string_view rest = text; !rest.empty();) {
    const TokenEntry& token = statement.tokens.emplace_back(TokenEntry::Raw(NextToken(rest)));
    if (token.level != 0) statement.levels |= static_cast<std::uint8_t>(1u << (token.level - 1));
  }
  statement.tokens.shrink_to_fit();
  statement.start.reserve(statement.tokens.size());
  for (const TokenEntry& token : statement.tokens) statement.start.push_back(WorkEntry::Raw(token));
  return statement;
}

std::vector<CutStatement> CutStatements(std::string_view script) {
  std::vector<CutStatement> statements;
  for (std::string_view rest = script; !rest.empty();) {
    statements.emplace_back(CutIntoTokens(NextStatement(rest))).script = script;
  }
  return statements;
}

CutScript::CutScript(std::string_view script, WindowFields& window)
    : text_(script), statements_(CutStatements(text_)) {
  for (CutStatement& statement : statements_) {
    for (TokenEntry& token : statement.tokens) {
      if (token.field_name) token.field_place = window.FieldPlace(token.raw);
    }
  }
}

std::shared_ptr<const CutScript> ScriptCuts::Cut(std::string_view script, WindowFields& window) {
  if (window_ != &window) {
    Forget();
    window_ = &window;
  }
  RecentCut& recent = recent_[(reinterpret_cast<std::uintptr_t>(script.data()) >> 4) % kRecentCuts];
  if (recent.address == script.data() && recent.cut->Text() == script) return recent.cut;
  std::shared_ptr<const CutScript> cut;
  if (const auto found = cuts_.find(script); found != cuts_.end()) {
    cut = found->second;
  } else {
    if (cuts_.size() >= kMaxKept) Forget();
    cut = std::make_shared<const CutScript>(script, window);
    cuts_.emplace(cut->Text(), cut);
  }
  recent = {script.data(), cut};
  return cut;
}

void ScriptCuts::Forget() {
  cuts_.clear();
  recent_ = {};
}

}  // namespace velk

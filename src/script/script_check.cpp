/*
 * Cuts a script into statements with the cutter that the runner's headers also draw on, and judges
 * the tokens without evaluating them. CheckScript builds one ScriptChecker, which takes each
 * statement first for its form and then for its names, so that a local assigned in one statement
 * is known in the next. The last statement of a limit is also tested for a text result. Two free
 * functions walk the same tokens for other questions: what a script reaches, and which globals it
 * assigns. The second feeds the set of known globals, so it has to go over the catalogue's scripts
 * before they are checked.
 */
#include "script/script_check.h"

#include <algorithm>
#include <cctype>

#include "catalogue/keyed_collection.h"
#include "catalogue/records.h"
#include "script/cut_script.h"
#include "text/message_text.h"
#include "text/number_text.h"

namespace velk {
namespace {

// Variables that the program itself sets: the comparisons' last result, and the
// modification index of the export's template.
constexpr std::string_view kBuiltInGlobals[] = {"test", "modindex"};

bool IsOperator(const TokenEntry& token) { return token.level != 0; }
// Holds only while the assignments are the last level of OperatorTable; a level added after them
// would break this test.
bool IsAssignment(const TokenEntry& token) { return token.level == kOperatorLevels; }
// Looks at the opening quote alone, so an unclosed text counts as quoted too; callers that need
// the closing quote test for it themselves.
bool IsQuoted(std::string_view token) { return !token.empty() && token[0] == '\''; }

// A token that reads as a number, as the language reads it: no name begins with a digit.
bool IsNumber(std::string_view token) {
  if (token.empty() || IsQuoted(token)) return false;
  // Setting bit 0x20 turns "A" to "Z" into small letters, so one range test serves both cases.
  // Letters are refused before ParseNumber is asked, so a word it might accept still counts as a
  // name.
  const char folded = static_cast<char>(token[0] | 0x20);
  if (folded >= 'a' && folded <= 'z') return false;
  // A leading digit is enough, even where ParseNumber would refuse the rest: "2x" is then not
  // looked up as a name. Tokens that start otherwise, as with a sign, depend on ParseNumber.
  // Without this test CheckName would split "1.5" at its dot and complain of a scope "1".
  return (token[0] >= '0' && token[0] <= '9') || ParseNumber(token).has_value();
}

// The length of a typographic dash at the token's start, as a word processor puts one
// for a minus: an en or em dash or a minus sign in UTF-8, an en or em dash in Windows-1252.
std::size_t DashLength(std::string_view token) {
  // The result is a count of bytes, 3 for the UTF-8 forms and 1 for the others, so that the caller
  // can cut the dash off. No entry begins another, so their order does not matter.
  for (std::string_view dash : {"\xE2\x80\x93", "\xE2\x80\x94", "\xE2\x88\x92", "\x96", "\x97"}) {
    if (token.starts_with(dash)) return dash.size();
  }
  return 0;
}

bool HasParenthesis(std::string_view token) { return token.find_first_of("()") != std::string_view::npos; }

// A token that the language cannot read as its author meant, and what he may have
// meant; empty for any other.
std::string MisreadToken(std::string_view token) {
  // A quoted text may hold dashes and parentheses freely.
  if (IsQuoted(token)) return {};
  // For an en dash in UTF-8 followed by "5", dash is 3, substr(3) leaves "5", and the message
  // proposes "-5".
  if (const std::size_t dash = DashLength(token)) {
    return QuotedForMessage(token) + " begins with a typographic dash, which is no minus; did you mean " +
           QuotedForMessage("-" + std::string(token.substr(dash))) + "?";
  }
  if (!HasParenthesis(token)) return {};
  const std::size_t open = token.find('(');
  // "Round(Cost" counts as a call because a letter stands before the parenthesis; "(Cost" does
  // not, since open is 0, nor does "Cost)", where open is npos. The cast is needed because isalnum
  // is undefined for negative char values, which bytes above 127 may be.
  const bool call = open != std::string_view::npos && open > 0 &&
                    (std::isalnum(static_cast<unsigned char>(token[open - 1])) || token[open - 1] == '_');
  if (call) {
    return QuotedForMessage(token) +
           " looks like a function call: the language has no functions; work the "
           "value out with operators, one statement at a time";
  }
  return QuotedForMessage(token) +
         ": the language has no parentheses; give the part inside them a statement of "
         "its own (l.x = Cost + 1;Cost = l.x * 2)";
}

enum class Scope { Chassis, Engine, Global, Local, Mods, Unknown };

// Must list the same spellings that ScopeOf accepts; CheckName picks its suggestions from here and
// spells the list out again in its message.
constexpr std::string_view kScopeNames[] = {"c",       "e",      "g",      "l",     "m",
                                            "Chassis", "Engine", "Global", "Local", "Mods"};

// Compares with regard to case, so "chassis" is Unknown here and CheckName can propose "Chassis".
Scope ScopeOf(std::string_view prefix) {
  if (prefix == "c" || prefix == "Chassis") return Scope::Chassis;
  if (prefix == "e" || prefix == "Engine") return Scope::Engine;
  if (prefix == "g" || prefix == "Global") return Scope::Global;
  if (prefix == "l" || prefix == "Local") return Scope::Local;
  if (prefix == "m" || prefix == "Mods") return Scope::Mods;
  return Scope::Unknown;
}

// The edit distance in bytes: insertions, deletions and replacements cost 1 each. One row is
// enough: after round i, row[j] is the cost of turning the first i bytes of a into the first j of
// b. "Armor" to "Armour" gives 1; two swapped letters give 2.
std::size_t Distance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // row[j] is about to be overwritten, but its old value is the diagonal neighbour of the next
      // column.
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::string Suggestion(std::string_view name, const std::vector<std::string>& candidates, bool fold_case) {
  const std::string nearest = NearestName(name, candidates, fold_case);
  return nearest.empty() ? "" : "; did you mean " + QuotedForMessage(nearest) + "?";
}

// Serves one script once: Run moves problems_ out, and the sets of names stay filled. The script
// and the names are only referred to, so both must outlive the checker.
class ScriptChecker {
 public:
  ScriptChecker(std::string_view script, ScriptRole role, const KnownNames& names)
      : script_(script), role_(role), names_(names) {}

  std::vector<ScriptProblem> Run() {
    const std::vector<CutStatement> statements = CutStatements(script_);
    for (const CutStatement& statement : statements) {
      CheckForm(statement);
      CheckNames(statement);
    }
    // Only the last statement's value becomes the result of a run, so only that one is tested. The
    // check for emptiness guards back().
    if (role_ == ScriptRole::Limit && !statements.empty()) CheckLimitResult(statements.back());
    return std::move(problems_);
  }

 private:
  // Valid only while token.raw points into script_ itself; for a token cut from a copy of the
  // text, the subtraction would be undefined.
  std::size_t OffsetOf(const TokenEntry& token) const {
    return static_cast<std::size_t>(token.raw.data() - script_.data());
  }
  void Report(const TokenEntry& token, Severity severity, std::string reason) {
    problems_.push_back({OffsetOf(token), severity, std::move(reason)});
  }

  // Values and operators take turns up to the first ":" or ":=", whose entries follow it.
  void CheckForm(const CutStatement& statement) {
    // value_expected tells whose turn it is. In "Cost + * 2", Cost clears it, "+" sets it, and "*"
    // then meets it set and is reported. The first fault ends the check of the statement, since
    // what follows it would mostly be reported as a consequence.
    const TokenList& tokens = statement.tokens;
    bool value_expected = true;
    for (const TokenEntry& token : tokens) {
      if (std::string misread = MisreadToken(token.raw); !misread.empty()) {
        Report(token, Severity::Error, std::move(misread));
        return;
      }
      // The size is tested because a lone quote is its own first and last character and would
      // otherwise pass as closed.
      if (IsQuoted(token.raw) && (token.raw.size() < 2 || token.raw.back() != '\'')) {
        Report(token, Severity::Error, "a text in single quotes is not closed");
        return;
      }
      if (IsOperator(token)) {
        if (value_expected) {
          // Comparing addresses tells the first token from later ones, which works only because
          // the loop takes tokens by reference.
          Report(token, Severity::Error,
                 &token == &tokens.front() ? "an operator needs a value before it"
                                           : "an operator stands where a value is needed");
          return;
        }
        if (token.level == 1) return;
        value_expected = true;
        continue;
      }
      if (!value_expected) {
        Report(token, Severity::Error,
               QuotedForMessage(token.raw) + " follows a value without an operator between them");
        return;
      }
      value_expected = false;
    }
    // Still set after the loop means that the last token was an operator, as in "Cost +".
    if (value_expected && !tokens.empty())
      Report(tokens.back(), Severity::Error, "an operator needs a value after it");
  }

  void CheckNames(const CutStatement& statement) {
    const TokenList& tokens = statement.tokens;
    // Goes by index because the token after a name decides whether the name is assigned.
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      const TokenEntry& token = tokens[i];
      if (IsOperator(token) || IsQuoted(token.raw) || IsNumber(token.raw) || token.raw.empty()) continue;
      // Told of as the form's fault.
      if (!MisreadToken(token.raw).empty()) continue;
      const bool assigned = i + 1 < tokens.size() && IsAssignment(tokens[i + 1]);
      // A compound assignment reads its target first.
      const bool read = !assigned || tokens[i + 1].op != Operator::Assign;
      CheckName(token, assigned, read);
    }
    // The locals it assigns are there for the statements after it.
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
      // Runs after all names of the statement are checked. The bound i + 1 < size() also copes
      // with an empty list, where size() - 1 would wrap around.
      const std::string_view raw = tokens[i].raw;
      const std::size_t dot = raw.find('.');
      if (IsAssignment(tokens[i + 1]) && dot != std::string_view::npos &&
          ScopeOf(raw.substr(0, dot)) == Scope::Local)
        locals_.insert(FoldCase(raw.substr(dot + 1)));
    }
  }

  // Each name is told of once, where it first stands.
  void CheckName(const TokenEntry& token, bool assigned, bool read) {
    const std::string_view name = token.raw;
    if (!told_.insert(std::string(name)).second) return;
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) {
      const auto& fields = names_.window_fields;
      // The lookup uses the folded keys, while the suggestion draws on window_fields, which keeps
      // the spelling to show.
      if (!names_.window_field_keys.contains(FoldCase(name))) {
        Report(token, Severity::Warning,
               QuotedForMessage(name) + " is no field of the window" +
                   (assigned ? ": assigning it does nothing" : " and reads as nothing") +
                   Suggestion(name, fields, true));
      }
      return;
    }
    // Only the first dot divides: "c.a.b" has the prefix "c" and the field "a.b".
    const std::string_view prefix = name.substr(0, dot);
    const std::string_view field = name.substr(dot + 1);
    switch (ScopeOf(prefix)) {
      case Scope::Chassis:
        return CheckRecordField(token, field, "a chassis", ChassisFieldNames());
      case Scope::Engine:
        return CheckRecordField(token, field, "an engine", EngineFieldNames());
      case Scope::Mods:
        // Returns before the field is looked up, so an assignment gets this one warning even if
        // the field does not exist.
        if (assigned) {
          Report(token, Severity::Warning,
                 QuotedForMessage(name) + " cannot be assigned: modifications are read-only to scripts");
          return;
        }
        return CheckRecordField(token, field, "a modification", ModFieldNames());
      case Scope::Global: {
        const std::string folded = FoldCase(field);
        // The comparison is with the folded name, so entries of kBuiltInGlobals must be written in
        // folded form.
        const bool built_in = std::find(std::begin(kBuiltInGlobals), std::end(kBuiltInGlobals), folded) !=
                              std::end(kBuiltInGlobals);
        // A plain "=" does not read and passes; "+=" does read and needs the name in the set. The
        // set must be complete before any script is checked, or globals assigned elsewhere are
        // reported.
        if (read && !built_in && !names_.global_variables.contains(folded)) {
          Report(
              token, Severity::Warning,
              QuotedForMessage(name) + " is read, but no script of the catalogue assigns it; it reads as 0");
        }
        return;
      }
      case Scope::Local:
        // RunScript clears the local store at the start of a run, so a value left by an earlier
        // run cannot stand in for an assignment here.
        if (read && !locals_.contains(FoldCase(field))) {
          Report(token, Severity::Warning,
                 QuotedForMessage(name) + " is read before this script assigns it; it reads as 0");
        }
        return;
      case Scope::Unknown: {
        // Every letter is one slip from each one-letter scope: only a longer prefix says which.
        const std::string scope =
            prefix.size() < 2
                ? std::string()
                : NearestName(prefix,
                              std::vector<std::string>(std::begin(kScopeNames), std::end(kScopeNames)),
                              false);
        // The proposal keeps the field as written: "Chasis.Cost" leads to "Chassis.Cost", whether
        // or not that field exists.
        Report(token, Severity::Warning,
               QuotedForMessage(name) + ": " + QuotedForMessage(prefix) +
                   " is no scope (c, e, g, l, m, Chassis, Engine, Global, Local, Mods)" +
                   (scope.empty()
                        ? ""
                        : "; did you mean " + QuotedForMessage(scope + "." + std::string(field)) + "?"));
        return;
      }
    }
  }

  void CheckRecordField(const TokenEntry& token, std::string_view field, std::string_view record,
                        const std::vector<std::string>& fields) {
    // Record fields are matched with regard to case, unlike window fields. A capital written small
    // therefore costs one edit, and "cost" can still lead to the suggestion "Cost".
    if (std::find(fields.begin(), fields.end(), field) != fields.end()) return;
    Report(token, Severity::Warning,
           QuotedForMessage(token.raw) + ": " + std::string(record) + " has no field " +
               QuotedForMessage(field) + Suggestion(field, fields, false));
  }

  // A last statement of quoted texts, joined or alone, gives a text whatever the design.
  void CheckLimitResult(const CutStatement& last) {
    if (last.tokens.empty()) return;
    std::string text;
    // Texts must stand at the even places and "+" at the odd ones; anything else may depend on the
    // design, so the check gives up without a report.
    for (std::size_t i = 0; i < last.tokens.size(); ++i) {
      const TokenEntry& token = last.tokens[i];
      if (i % 2 == 1) {
        if (token.op != Operator::Add) return;
        continue;
      }
      if (!IsQuoted(token.raw) || token.raw.size() < 2 || token.raw.back() != '\'') return;
      text += token.raw.substr(1, token.raw.size() - 2);
    }
    // An even count means a "+" at the end, which CheckForm reports. A text that reads as a number
    // passes, even '0', because LimitMet converts texts before its test: '1' + '2' passes as "12",
    // while 'too ' + 'heavy' is reported.
    if (last.tokens.size() % 2 == 0 || ParseNumber(text)) return;
    Report(
        last.tokens.front(), Severity::Error,
        "the limit can only give the text " + QuotedForMessage(text) + ", which is neither true nor false");
  }

  std::string_view script_;
  ScriptRole role_;
  const KnownNames& names_;
  std::vector<ScriptProblem> problems_;
  // Folded names, without their scope, from the statements already checked.
  std::set<std::string> locals_;
  std::set<std::string> told_;
};

}  // namespace

// Fields should be added through here, so that the list for suggestions and the folded keys for
// lookups stay in step.
void KnownNames::AddWindowField(std::string_view name) {
  window_fields.emplace_back(name);
  window_field_keys.insert(FoldCase(name));
}

// The problems hold offsets and their own strings, so they may outlive the script's text.
std::vector<ScriptProblem> CheckScript(std::string_view script, ScriptRole role, const KnownNames& names) {
  return ScriptChecker(script, role, names).Run();
}

ScriptReach WhatScriptReaches(std::string_view script) {
  ScriptReach reach;
  for (const CutStatement& statement : CutStatements(script)) {
    const TokenList& tokens = statement.tokens;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      const TokenEntry& token = tokens[i];
      // Numbers need no test of their own: "1.5" gives the prefix "1", which is no scope and sets
      // nothing.
      if (IsOperator(token) || IsQuoted(token.raw)) continue;
      const std::size_t dot = token.raw.find('.');
      if (dot == std::string_view::npos) {
        if (FoldCase(token.raw) == "level") reach.level = true;
        continue;
      }
      const Scope scope = ScopeOf(token.raw.substr(0, dot));
      // Reading and assigning both count here, whereas chassis and engine fields count only when
      // assigned.
      if (scope == Scope::Global || scope == Scope::Mods) reach.other_modifications = true;
      const bool assigned = i + 1 < tokens.size() && IsAssignment(tokens[i + 1]);
      if (assigned && (scope == Scope::Chassis || scope == Scope::Engine)) reach.record_writes = true;
    }
  }
  return reach;
}

// Only adds to the set, so one set can be passed along from script to script. Compound assignments
// count too, and names are folded just as CheckName looks them up.
void CollectGlobalAssignments(std::string_view script, std::set<std::string>& globals) {
  for (const CutStatement& statement : CutStatements(script)) {
    const TokenList& tokens = statement.tokens;
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
      const std::string_view raw = tokens[i].raw;
      const std::size_t dot = raw.find('.');
      if (IsAssignment(tokens[i + 1]) && dot != std::string_view::npos &&
          ScopeOf(raw.substr(0, dot)) == Scope::Global)
        globals.insert(FoldCase(raw.substr(dot + 1)));
    }
  }
}

std::string NearestName(std::string_view name, const std::vector<std::string>& candidates, bool fold_case) {
  const std::string wanted = fold_case ? FoldCase(name) : std::string(name);
  // Two slips at most, and fewer than a third of the name: "Armor" for "Armour", not "CF" for "Sig".
  const std::size_t allowed = std::min<std::size_t>(2, std::max<std::size_t>(1, wanted.size() / 3));
  std::string nearest;
  // Starting one above the limit lets a single comparison test both closeness and improvement.
  // "Chasis" has 6 letters, so 2 slips are allowed and best starts at 3.
  std::size_t best = allowed + 1;
  for (const std::string& candidate : candidates) {
    const std::string compared = fold_case ? FoldCase(candidate) : candidate;
    const std::size_t distance = Distance(wanted, compared);
    // Distance 0 is the name itself, or one differing only in case when folding. The strict "<"
    // keeps the first of equally near candidates, so their order decides ties.
    if (distance > 0 && distance < best) {
      best = distance;
      nearest = candidate;
    }
  }
  return nearest;
}

}  // namespace velk

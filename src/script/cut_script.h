// A script cut into its statements, and each statement into its tokens, once: the
// modification scripts run on every recalculation, and cutting them again each time
// cost more than running them. Runs of the same text share one cut.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "script/tokens.h"
#include "script/window_fields.h"

namespace velk {

struct CutStatement {
  CutStatement() = default;
  // Moving keeps the tokens where they are; a copy's entries would point to the original's.
  CutStatement(CutStatement&&) = default;
  CutStatement& operator=(CutStatement&&) = default;

  std::string_view text;    // as the statement stands in its script
  std::string_view script;  // the whole script that text lies in; text itself when cut alone
  TokenList tokens;       // raw tokens pointing into text
  WorkList start;         // the entries that evaluation starts from, one for each token
  // Bit level - 1 is set when a token spells an operator of that level; evaluation
  // skips the levels that no token spells.
  std::uint8_t levels = 0;
};

// Cuts a statement into its tokens; the tokens point into text, which must outlive them.
CutStatement CutIntoTokens(std::string_view text);
// Cuts a script into its statements, each into its tokens; they point into script, which
// must outlive them.
std::vector<CutStatement> CutStatements(std::string_view script);

class CutScript {
 public:
  // The tokens that name fields are given their places in the window.
  CutScript(std::string_view script, WindowFields& window);
  CutScript(const CutScript&) = delete;
  CutScript& operator=(const CutScript&) = delete;

  const std::vector<CutStatement>& Statements() const { return statements_; }
  std::string_view Text() const { return text_; }

 private:
  const std::string text_;  // the statements point into this copy
  std::vector<CutStatement> statements_;
};

// The cuts of the scripts run so far, by their text. A run holds its cut for as long as
// it lasts, so that the runs nested inside it may add cuts or drop them all. The cuts
// hold the places of fields in one window: cutting for another drops them all.
class ScriptCuts {
 public:
  std::shared_ptr<const CutScript> Cut(std::string_view script, WindowFields& window);

 private:
  // The scripts of a catalogue are far fewer; texts built as they run (the export's
  // modification index) would otherwise gather without end.
  static constexpr std::size_t kMaxKept = 4096;

  // Keyed by the cut's own copy of its text, which lives as long as the entry.
  std::unordered_map<std::string_view, std::shared_ptr<const CutScript>> cuts_;
  const WindowFields* window_ = nullptr;  // the window whose places the cuts hold

  // The scripts run are mostly the catalogue's own texts, which stay where they are, so
  // the cut last found for a text at an address is tried first: comparing the texts
  // costs less than hashing one. A slot of each address, found from its bits.
  struct RecentCut {
    const char* address = nullptr;
    std::shared_ptr<const CutScript> cut;
  };
  static constexpr std::size_t kRecentCuts = 256;
  std::array<RecentCut, kRecentCuts> recent_;

  void Forget();
};

}  // namespace velk

// A script cut into its statements, and each statement into its tokens, once: the
// modification scripts run on every recalculation, and cutting them again each time
// cost more than running them. Runs of the same text share one cut.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "script/tokens.h"

namespace velk {

struct CutStatement {
  std::string_view text;  // as the statement stands in its script
  TokenList tokens;       // raw tokens pointing into text
  // Bit level - 1 is set when a token spells an operator of that level; evaluation
  // skips the levels that no token spells.
  std::uint8_t levels = 0;
};

// Cuts a statement into its tokens; the tokens point into text, which must outlive them.
CutStatement CutIntoTokens(std::string_view text);

class CutScript {
 public:
  explicit CutScript(std::string_view script);
  CutScript(const CutScript&) = delete;
  CutScript& operator=(const CutScript&) = delete;

  const std::vector<CutStatement>& Statements() const { return statements_; }

 private:
  const std::string text_;  // the statements point into this copy
  std::vector<CutStatement> statements_;
};

// The cuts of the scripts run so far, by their text. A run holds its cut for as long as
// it lasts, so that the runs nested inside it may add cuts or drop them all.
class ScriptCuts {
 public:
  std::shared_ptr<const CutScript> Cut(std::string_view script);

 private:
  // The scripts of a catalogue are far fewer; texts built as they run (the export's
  // modification index) would otherwise gather without end.
  static constexpr std::size_t kMaxKept = 4096;

  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, std::shared_ptr<const CutScript>, TextHash, std::equal_to<>> cuts_;
};

}  // namespace velk

#include "script/tokens.h"

#include "script/script_context.h"
#include "text/number_text.h"

namespace velk {
namespace {

// Only the space character separates; tabs are ordinary characters of a token.
std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The first blank outside every pair of single quotes, quotes paired from the left; an
// unpaired quote carries the token to the end of the text.
std::size_t FindSeparator(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') return i;
    if (text[i] == '\'') {
      i = text.find('\'', i + 1);
      if (i == std::string_view::npos) return i;
    }
  }
  return std::string_view::npos;
}

// Names and numbers are most of the tokens; no operator is longer than two characters
// or begins with anything but these.
bool MaySpellOperator(std::string_view text) {
  return !text.empty() && text.size() <= 2 &&
         std::string_view(":^*/+-&|?<>=!").find(text[0]) != std::string_view::npos;
}

bool IsFieldName(std::string_view text) {
  if (text.empty()) return false;
  const char folded = static_cast<char>(text[0] | 0x20);
  return folded >= 'a' && folded <= 'z' && text.find('.') == std::string_view::npos;
}

// Compares the one or two characters of an operator in place; a call of the library's
// comparison per slot would cost more than the comparison itself.
bool SameShortText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

}  // namespace

TokenEntry TokenEntry::Raw(std::string_view text) {
  TokenEntry entry;
  entry.raw = text;
  entry.field_name = IsFieldName(text);
  entry.plain_number = ReadPlainNumber(text);
  if (!MaySpellOperator(text)) return entry;
  for (int level = 1; level <= kOperatorLevels; ++level) {
    for (const OperatorSlot& slot : OperatorTable[level - 1]) {
      if (!slot.text.empty() && SameShortText(slot.text, text)) {
        entry.op = slot.op;
        entry.level = level;
        return entry;
      }
    }
  }
  return entry;
}

void InitEvaluator(ScriptState& state) {
  state.operator_table_filled = true;
  state.GlobalStore = {};
  state.LocalStore = {};
}

std::string_view NextToken(std::string_view& text) {
  const std::size_t separator = FindSeparator(text);
  if (separator == std::string_view::npos) {
    const std::string_view token = TrimBlanks(text);
    text = {};
    return token;
  }
  const std::string_view token = TrimBlanks(text.substr(0, separator));
  text = TrimBlanks(text.substr(separator + 1));
  return token;
}

int FindOperator(const WorkList& entries, int level, std::size_t from) {
  for (std::size_t i = from; i < entries.size(); ++i) {
    if (entries[i].level == level) return static_cast<int>(i) + 1;
  }
  return 0;
}

}  // namespace velk

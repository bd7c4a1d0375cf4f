#include "script/pattern.h"

namespace velk {
namespace {

bool WellFormed(std::string_view pattern) {
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '[') continue;
    i = pattern.find(']', i + 1);
    if (i == std::string_view::npos) return false;
  }
  return true;
}

// Characters compare by their codes in the single-byte code page, so beyond ASCII too.
unsigned char Code(char c) { return static_cast<unsigned char>(c); }

// Whether c is one of the list, which may hold ranges; a "-" at either end of the list
// stands for itself.
bool InList(std::string_view list, char c) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i + 2 < list.size() && list[i + 1] == '-') {
      if (Code(list[i]) <= Code(c) && Code(c) <= Code(list[i + 2])) return true;
      i += 2;
    } else if (list[i] == c) {
      return true;
    }
  }
  return false;
}

// One element of the pattern that matches one character: its end, and whether c fits.
struct Element {
  std::size_t end;
  bool fits;
};

Element MatchOne(std::string_view pattern, std::size_t at, char c) {
  switch (pattern[at]) {
    case '?':
      return {at + 1, true};
    case '#':
      return {at + 1, c >= '0' && c <= '9'};
    case '[': {
      const std::size_t close = pattern.find(']', at + 1);
      std::string_view list = pattern.substr(at + 1, close - at - 1);
      const bool negated = !list.empty() && list[0] == '!';
      if (negated) list.remove_prefix(1);
      return {close + 1, InList(list, c) != negated};
    }
    default:
      return {at + 1, pattern[at] == c};
  }
}

}  // namespace

std::optional<bool> MatchPattern(std::string_view text, std::string_view pattern) {
  if (!WellFormed(pattern)) return std::nullopt;
  // Every element but "*" takes exactly one character, so on a mismatch it is enough to
  // let the last "*" take one character more: no search tree, no exponential cases.
  std::size_t t = 0;
  std::size_t p = 0;
  std::size_t star_p = std::string_view::npos;
  std::size_t star_t = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star_p = ++p;
      star_t = t;
      continue;
    }
    if (p < pattern.size()) {
      const Element element = MatchOne(pattern, p, text[t]);
      if (element.fits) {
        p = element.end;
        ++t;
        continue;
      }
    }
    if (star_p == std::string_view::npos) return false;
    p = star_p;
    t = ++star_t;
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace velk

#include "script/pattern.h"

#include <string>
#include <vector>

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

// One element of the pattern other than "*": it takes exactly one character.
struct Element {
  enum class Kind { Literal, Any, Digit, List } kind;
  char literal = 0;
  std::string_view list;
  bool negated = false;

  bool Fits(char c) const {
    switch (kind) {
      case Kind::Literal:
        return c == literal;
      case Kind::Any:
        return true;
      case Kind::Digit:
        return c >= '0' && c <= '9';
      case Kind::List:
        return InList(list, c) != negated;
    }
    return false;
  }
};

// The elements between two "*" of the pattern, which must match one run of the text.
using Segment = std::vector<Element>;

// The pattern cut at its "*"s: segments.size() - 1 stars stand between the segments.
std::vector<Segment> Segments(std::string_view pattern) {
  std::vector<Segment> segments(1);
  for (std::size_t at = 0; at < pattern.size();) {
    const char c = pattern[at];
    if (c == '*') {
      segments.emplace_back();
      ++at;
    } else if (c == '[') {
      const std::size_t close = pattern.find(']', at + 1);
      std::string_view list = pattern.substr(at + 1, close - at - 1);
      const bool negated = !list.empty() && list[0] == '!';
      if (negated) list.remove_prefix(1);
      segments.back().push_back({Element::Kind::List, 0, list, negated});
      at = close + 1;
    } else {
      const auto kind = c == '?'   ? Element::Kind::Any
                        : c == '#' ? Element::Kind::Digit
                                   : Element::Kind::Literal;
      segments.back().push_back({kind, c, {}, false});
      ++at;
    }
  }
  return segments;
}

// Whether the segment fits the text at the place, its elements from skip_from to
// skip_to left out (a run already found there).
bool FitsAt(const Segment& segment, std::string_view text, std::size_t at, std::size_t skip_from = 0,
            std::size_t skip_to = 0) {
  if (at > text.size() || text.size() - at < segment.size()) return false;
  for (std::size_t i = 0; i < segment.size(); ++i) {
    if (i == skip_from) i = skip_to;
    if (i < segment.size() && !segment[i].Fits(text[at + i])) return false;
  }
  return true;
}

// The longest run of literal characters of a segment, where the search for it starts.
struct LiteralRun {
  std::size_t offset = 0;
  std::string run;
};

LiteralRun LongestLiteralRun(const Segment& segment) {
  LiteralRun longest;
  for (std::size_t start = 0; start < segment.size();) {
    std::size_t end = start;
    std::string run;
    while (end < segment.size() && segment[end].kind == Element::Kind::Literal) run += segment[end++].literal;
    if (run.size() > longest.run.size()) longest = {start, std::move(run)};
    start = end + 1;
  }
  return longest;
}

// Finds a literal text in linear time (Knuth, Morris and Pratt), one occurrence after
// the other.
class LiteralSearch {
 public:
  explicit LiteralSearch(std::string_view needle) : needle_(needle), fallback_(needle.size() + 1, 0) {
    std::size_t k = 0;
    for (std::size_t i = 1; i < needle_.size(); ++i) {
      while (k > 0 && needle_[i] != needle_[k]) k = fallback_[k];
      if (needle_[i] == needle_[k]) ++k;
      fallback_[i + 1] = k;
    }
  }

  // The start of the next occurrence that ends at or before limit, reading on from
  // where the last call stopped; npos when there is none.
  std::size_t Next(std::string_view text, std::size_t& at, std::size_t limit) {
    while (at < limit) {
      while (matched_ > 0 && text[at] != needle_[matched_]) matched_ = fallback_[matched_];
      if (text[at] == needle_[matched_]) ++matched_;
      ++at;
      if (matched_ == needle_.size()) {
        matched_ = fallback_[matched_];
        return at - needle_.size();
      }
    }
    return std::string_view::npos;
  }

 private:
  std::string_view needle_;
  std::vector<std::size_t> fallback_;
  std::size_t matched_ = 0;
};

// The first place at or after from where the segment fits wholly before limit; npos
// when there is none. Candidates come from a linear search for the segment's longest
// literal run, so that long literal texts never cost the product of their lengths.
std::size_t FindSegment(const Segment& segment, std::string_view text, std::size_t from, std::size_t limit) {
  if (limit < from || limit - from < segment.size()) return std::string_view::npos;
  const LiteralRun literal = LongestLiteralRun(segment);
  if (literal.run.empty()) {
    for (std::size_t at = from; at + segment.size() <= limit; ++at) {
      if (FitsAt(segment, text.substr(0, limit), at)) return at;
    }
    return std::string_view::npos;
  }
  LiteralSearch search(literal.run);
  const std::size_t tail = segment.size() - literal.offset;
  std::size_t at = from + literal.offset;
  for (;;) {
    const std::size_t run_start = search.Next(text, at, limit - tail + literal.run.size());
    if (run_start == std::string_view::npos) return std::string_view::npos;
    const std::size_t start = run_start - literal.offset;
    if (FitsAt(segment, text.substr(0, limit), start, literal.offset, literal.offset + literal.run.size())) {
      return start;
    }
  }
}

}  // namespace

std::optional<bool> MatchPattern(std::string_view text, std::string_view pattern) {
  if (!WellFormed(pattern)) return std::nullopt;
  const std::vector<Segment> segments = Segments(pattern);
  const Segment& first = segments.front();
  if (segments.size() == 1) return text.size() == first.size() && FitsAt(first, text, 0);
  // Every element but "*" takes exactly one character: the part before the first "*"
  // must fit the text's start and the part after the last its end; each part between
  // takes its first fit, which leaves the most text to those that follow.
  const Segment& last = segments.back();
  if (text.size() < first.size() + last.size()) return false;
  if (!FitsAt(first, text, 0) || !FitsAt(last, text, text.size() - last.size())) return false;
  std::size_t at = first.size();
  const std::size_t limit = text.size() - last.size();
  for (std::size_t i = 1; i + 1 < segments.size(); ++i) {
    const std::size_t found = FindSegment(segments[i], text, at, limit);
    if (found == std::string_view::npos) return false;
    at = found + segments[i].size();
  }
  return true;
}

}  // namespace velk

/*
 * Folds names and search texts to small letters in UTF-8 and finds one within the other by bytes.
 * SearchableRows::Reset sorts and folds the names once, and Matching then folds just the search
 * text and scans the stored rows. Reset must run again whenever the filtered names change.
 */
#include "workspace/name_search.h"

#include <algorithm>

#include "catalogue/keyed_collection.h"
#include "text/windows1252.h"

namespace velk {
namespace {

// The length of the UTF-8 sequence that starts at text[at] and its code point; 0 when
// the bytes there are no valid UTF-8.
std::size_t DecodeUtf8(std::string_view text, std::size_t at, char32_t& code) {
  // Reads relative to at, which must lie within the text; the length check below comes before any
  // byte after the lead is read.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    // The minimum rejects overlong forms: C0 AF would decode to 0x2F, which is below 0x80 and
    // belongs in one byte.
    length = 2, code = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, minimum = 0x10000;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: C3 89 gives 3, then 3 * 64 + 9 = 0xC9.
    code = (code << 6) | (byte(i) & 0x3F);
  }
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  return code < minimum || code > 0x10FFFF || surrogate ? 0 : length;
}

// One bad sequence makes the whole text fail; an empty text passes.
bool IsUtf8(std::string_view text) {
  char32_t code = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = DecodeUtf8(text, at, code);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

// The small letter of a capital that has a simple one-to-one partner.
char32_t Lower(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 0x20;
  if (c < 0xC0) return c;
  if (c <= 0xDE) return c == 0xD7 ? c : c + 0x20;  // Latin-1, but the multiplication sign
  if (c == 0x178) return 0xFF;                        // Y with diaeresis
  // Latin Extended-A pairs capitals and small letters: even-odd, and odd-even in the
  // two runs that the dotless i and the long s shift.
  const bool odd_pairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  if (odd_pairs) return c % 2 == 1 ? c + 1 : c;
  // Without the exceptions 0x130 would become the dotless i, 0x131, and 0x138, a small letter
  // already, would become the capital 0x139.
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x138 && c != 0x149) return c % 2 == 0 ? c + 1 : c;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;  // Greek
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;                // Cyrillic
  // This Cyrillic block lies 0x50 below its small letters, unlike the main alphabet: 0x401 becomes
  // 0x451.
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string FoldForSearch(std::string_view text) {
  std::string folded;
  folded.reserve(text.size());
  // The encoding is chosen for the text as a whole, never byte by byte. Having passed IsUtf8, the
  // text gives no length of 0, so the loop moves on at each step.
  if (IsUtf8(text)) {
    char32_t code = 0;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t length = DecodeUtf8(text, at, code);
      AppendUtf8(folded, Lower(code));
      at += length;
    }
    return folded;
  }
  // A lone E9 at the end of a name is no valid UTF-8; read as Windows-1252 it is 0xE9 and is
  // written as C3 A9, the same bytes a UTF-8 name would have.
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    AppendUtf8(folded, Lower(Windows1252CodePoint(byte)));
  }
  return folded;
}

void SearchableRows::Reset(std::vector<std::string> names) {
  std::stable_sort(names.begin(), names.end(),
                   [](const std::string& a, const std::string& b) { return SortsBeforeFolded(a, b); });
  rows_.clear();
  rows_.reserve(names.size());
  for (std::string& name : names) {
    // Folded before the name is moved into the row, which leaves the name's old string
    // unspecified.
    std::string folded = FoldForSearch(name);
    rows_.push_back({std::move(name), std::move(folded)});
  }
}

void SearchableRows::Matching(std::string_view search, std::vector<std::string>& rows) const {
  std::size_t count = 0;
  // Overwrites the strings already in rows first, so that their memory is used again, and appends
  // when those run out.
  const auto put = [&](const std::string& name) {
    if (count < rows.size()) {
      rows[count].assign(name);
    } else {
      rows.push_back(name);
    }
    ++count;
  };
  const std::string folded = FoldForSearch(search);
  for (const Row& row : rows_) {
    if (folded.empty() || row.folded.find(folded) != std::string::npos) put(row.name);
  }
  // Cuts off what an earlier, longer result left behind: with five old rows and two matches, two
  // remain.
  rows.resize(count);
}

}  // namespace velk

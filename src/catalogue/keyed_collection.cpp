/*
 * Compares, orders and hashes text with ASCII capitals folded to small letters, all through
 * Folded, so that keys EqualFolded calls equal share one hash.
 */
#include "catalogue/keyed_collection.h"

#include <algorithm>

namespace velk {
namespace {

char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string FoldCase(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = Folded(c);
  return folded;
}

bool EqualFolded(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Folded(a[i]) != Folded(b[i])) return false;
  }
  return true;
}

bool SortsBeforeFolded(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // Unsigned, so that bytes from 0x80 up sort after ASCII even where char is signed.
    return static_cast<unsigned char>(Folded(x)) < static_cast<unsigned char>(Folded(y));
  });
}

// FNV-1a over the folded bytes.
std::size_t HashFolded(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (char c : text) {
    hash ^= static_cast<unsigned char>(Folded(c));
    hash *= 1099511628211ull;
  }
  // KeyedCollection picks slots by the low bits, so the high half is mixed into them.
  return static_cast<std::size_t>(hash ^ (hash >> 32));
}

}  // namespace velk

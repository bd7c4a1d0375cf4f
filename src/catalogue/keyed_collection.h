// An ordered collection whose items may be reached by a text key compared without
// regard to case, or by a position counted from 1. Every catalogue collection, each
// chassis's engine list and the script variable stores are of this kind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velk {

// Keys fold ASCII letters only: catalogue files are single-byte text whose other
// characters have no agreed case.
std::string FoldCase(std::string_view text);
bool EqualFolded(std::string_view a, std::string_view b);
// Alphabetical order without regard to case, as every sorted list of the program shows
// its rows.
bool SortsBeforeFolded(std::string_view a, std::string_view b);
std::size_t HashFolded(std::string_view text);

template <class T>
class KeyedCollection {
 public:
  struct Entry {
    std::string key;
    T item;

    friend bool operator==(const Entry&, const Entry&) = default;
  };

  // The same items under the same keys, in the same order.
  friend bool operator==(const KeyedCollection& a, const KeyedCollection& b) { return a.entries_ == b.entries_; }

  // Adding under a key that is already present fails and changes nothing.
  bool Add(T item, std::string_view key) {
    const std::size_t hash = HashFolded(key);
    if (SlotOf(key, hash) >= 0) return false;
    entries_.push_back(Entry{std::string(key), std::move(item)});
    hashes_.push_back(hash);
    if (entries_.size() * 2 > slots_.size()) {
      Reindex();
    } else {
      Place(entries_.size() - 1);
    }
    return true;
  }

  bool Contains(std::string_view key) const { return SlotOf(key, HashFolded(key)) >= 0; }

  T* Find(std::string_view key) {
    const int32_t index = SlotOf(key, HashFolded(key));
    return index < 0 ? nullptr : &entries_[static_cast<std::size_t>(index)].item;
  }
  const T* Find(std::string_view key) const { return const_cast<KeyedCollection*>(this)->Find(key); }

  // Positions count from 1, as the scripts and design files count them.
  int Count() const { return static_cast<int>(entries_.size()); }
  T& At(int position) { return entries_.at(static_cast<std::size_t>(position - 1)).item; }
  const T& At(int position) const { return entries_.at(static_cast<std::size_t>(position - 1)).item; }
  const std::string& KeyAt(int position) const { return entries_.at(static_cast<std::size_t>(position - 1)).key; }
  int PositionOf(std::string_view key) const { return SlotOf(key, HashFolded(key)) + 1; }

  bool Remove(std::string_view key) { return RemoveAt(PositionOf(key)); }
  bool RemoveAt(int position) {
    if (position < 1 || position > Count()) return false;
    entries_.erase(entries_.begin() + (position - 1));
    hashes_.erase(hashes_.begin() + (position - 1));
    Reindex();
    return true;
  }

  void Clear() {
    entries_.clear();
    hashes_.clear();
    slots_.clear();
  }
  bool Empty() const { return entries_.empty(); }

  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  static constexpr int32_t kFree = -1;

  // The entry index under the key, or -1. Open addressing over a power-of-two table
  // that is at most half full, so that every probe ends at a free slot.
  int32_t SlotOf(std::string_view key, std::size_t hash) const {
    if (slots_.empty()) return -1;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
      const int32_t index = slots_[slot];
      if (index == kFree) return -1;
      if (hashes_[static_cast<std::size_t>(index)] == hash &&
          EqualFolded(entries_[static_cast<std::size_t>(index)].key, key)) {
        return index;
      }
    }
  }

  void Place(std::size_t index) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = hashes_[index] & mask;
    while (slots_[slot] != kFree) slot = (slot + 1) & mask;
    slots_[slot] = static_cast<int32_t>(index);
  }

  void Reindex() {
    std::size_t size = 8;
    while (size < entries_.size() * 2) size *= 2;
    slots_.assign(size, kFree);
    for (std::size_t i = 0; i < entries_.size(); ++i) Place(i);
  }

  std::vector<Entry> entries_;
  std::vector<std::size_t> hashes_;
  std::vector<int32_t> slots_;
};

}  // namespace velk

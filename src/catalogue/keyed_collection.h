// An ordered collection whose items may be reached by a text key compared without
// regard to case, or by a position counted from 1. Every catalogue collection, each
// chassis's engine list and the script variable stores are of this kind.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace velk {

// Keys fold ASCII letters only: catalogue files are single-byte text whose other
// characters have no agreed case.
std::string FoldCase(std::string_view text);

template <class T>
class KeyedCollection {
 public:
  struct Entry {
    std::string key;
    T item;
  };

  // Adding under a key that is already present fails and changes nothing.
  bool Add(T item, std::string_view key) {
    auto [slot, inserted] = index_.try_emplace(FoldCase(key), entries_.size());
    if (!inserted) return false;
    entries_.push_back(Entry{std::string(key), std::move(item)});
    return true;
  }

  bool Contains(std::string_view key) const { return index_.count(FoldCase(key)) != 0; }

  T* Find(std::string_view key) {
    auto found = index_.find(FoldCase(key));
    return found == index_.end() ? nullptr : &entries_[found->second].item;
  }
  const T* Find(std::string_view key) const {
    return const_cast<KeyedCollection*>(this)->Find(key);
  }

  // Positions count from 1, as the scripts and design files count them.
  int Count() const { return static_cast<int>(entries_.size()); }
  T& At(int position) { return entries_.at(static_cast<std::size_t>(position - 1)).item; }
  const T& At(int position) const { return entries_.at(static_cast<std::size_t>(position - 1)).item; }
  const std::string& KeyAt(int position) const {
    return entries_.at(static_cast<std::size_t>(position - 1)).key;
  }
  int PositionOf(std::string_view key) const {
    auto found = index_.find(FoldCase(key));
    return found == index_.end() ? 0 : static_cast<int>(found->second) + 1;
  }

  bool Remove(std::string_view key) { return RemoveAt(PositionOf(key)); }
  bool RemoveAt(int position) {
    if (position < 1 || position > Count()) return false;
    const std::size_t removed = static_cast<std::size_t>(position - 1);
    index_.erase(FoldCase(entries_[removed].key));
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(removed));
    for (std::size_t i = removed; i < entries_.size(); ++i) index_[FoldCase(entries_[i].key)] = i;
    return true;
  }

  void Clear() {
    entries_.clear();
    index_.clear();
  }
  bool Empty() const { return entries_.empty(); }

  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace velk

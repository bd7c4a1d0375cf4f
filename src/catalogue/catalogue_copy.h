// A catalogue with records of its own. Scripts assign to the fields of the current
// chassis and engine, so whatever runs scripts on a design that it must leave as it is
// works on such a copy. The copy keeps the sharing of the original: an engine that its
// chassis holds and that is the current engine stays one record.
#pragma once

#include <memory>
#include <unordered_map>

#include "catalogue/catalogue.h"

namespace velk {

class RecordCopies {
 public:
  // The copy of a record, made on first asking; null for null.
  ChassisPtr Of(const ChassisPtr& original);
  EnginePtr Of(const EnginePtr& original);
  ModPtr Of(const ModPtr& original);

 private:
  template <class Record>
  using CopyMap = std::unordered_map<const Record*, std::shared_ptr<Record>>;

  CopyMap<ChassisClass> chassis_;
  CopyMap<EngineClass> engines_;
  CopyMap<ModClass> mods_;
};

// The collections with every record copied through copies.
Catalogue CopyCatalogue(const Catalogue& original, RecordCopies& copies);

// The same, but sharing with the original every modification except those in own, which
// are copied through copies. Scripts never write to a modification; only the level of a
// chosen one changes, so a copy that will choose no other needs no further copies, and
// one that will must copy each modification before it chooses it.
Catalogue CopyCatalogueSharingMods(const Catalogue& original, const KeyedCollection<ModPtr>& own,
                                   RecordCopies& copies);

// A collection of records with every record copied through copies, under the same keys.
template <class Record>
KeyedCollection<std::shared_ptr<Record>> CopyRecords(const KeyedCollection<std::shared_ptr<Record>>& original,
                                                     RecordCopies& copies) {
  KeyedCollection<std::shared_ptr<Record>> copied;
  for (const auto& entry : original) copied.Add(copies.Of(entry.item), entry.key);
  return copied;
}

}  // namespace velk

/*
 * Copies a catalogue through a RecordCopies, whose maps lead from an original record's address to
 * its one copy, so a record met twice gets the same copy. Both entry points take the folder, books
 * and chassis from CopyAllButMods and differ in how they treat modifications. The maps hold plain
 * addresses, so the originals must outlive the RecordCopies.
 */
#include "catalogue/catalogue_copy.h"

#include <unordered_set>

namespace velk {
namespace {

template <class Record>
std::shared_ptr<Record> CopyOnce(std::unordered_map<const Record*, std::shared_ptr<Record>>& made,
                                 const std::shared_ptr<Record>& original) {
  if (!original) return nullptr;
  std::shared_ptr<Record>& copy = made[original.get()];
  if (!copy) copy = std::make_shared<Record>(*original);
  return copy;
}

Catalogue CopyAllButMods(const Catalogue& original, RecordCopies& copies) {
  Catalogue copy;
  copy.ProgramFolder = original.ProgramFolder;
  copy.BooksInUse = original.BooksInUse;
  copy.BooksUnused = original.BooksUnused;
  copy.ChassisCatalogue = CopyRecords(original.ChassisCatalogue, copies);
  return copy;
}

}  // namespace

ChassisPtr RecordCopies::Of(const ChassisPtr& original) {
  // Asked before CopyOnce, which itself enters the chassis in the map.
  const bool made_before = chassis_.contains(original.get());
  ChassisPtr copy = CopyOnce(chassis_, original);
  // Until this line the copy still holds the original's engines. Doing it again on a later asking
  // would drop engines put into the copy since.
  if (copy && !made_before) copy->EngineC = CopyRecords(original->EngineC, *this);
  return copy;
}

EnginePtr RecordCopies::Of(const EnginePtr& original) { return CopyOnce(engines_, original); }
ModPtr RecordCopies::Of(const ModPtr& original) { return CopyOnce(mods_, original); }

Catalogue CopyCatalogue(const Catalogue& original, RecordCopies& copies) {
  Catalogue copy = CopyAllButMods(original, copies);
  copy.ModCatalogue = CopyRecords(original.ModCatalogue, copies);
  return copy;
}

Catalogue CopyCatalogueSharingMods(const Catalogue& original, const KeyedCollection<ModPtr>& own,
                                   RecordCopies& copies) {
  Catalogue copy = CopyAllButMods(original, copies);
  // Copied whole, keys and index at once, then the few own records put in.
  copy.ModCatalogue = original.ModCatalogue;
  std::unordered_set<const ModClass*> owned;
  // Matched by address: an equal record that is another object stays shared.
  for (const auto& entry : own) owned.insert(entry.item.get());
  for (auto& entry : copy.ModCatalogue) {
    if (owned.contains(entry.item.get())) entry.item = copies.Of(entry.item);
  }
  return copy;
}

}  // namespace velk

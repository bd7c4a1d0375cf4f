#include "catalogue/catalogue_copy.h"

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

}  // namespace

ChassisPtr RecordCopies::Of(const ChassisPtr& original) {
  const bool made_before = chassis_.contains(original.get());
  ChassisPtr copy = CopyOnce(chassis_, original);
  if (copy && !made_before) copy->EngineC = CopyRecords(original->EngineC, *this);
  return copy;
}

EnginePtr RecordCopies::Of(const EnginePtr& original) { return CopyOnce(engines_, original); }
ModPtr RecordCopies::Of(const ModPtr& original) { return CopyOnce(mods_, original); }

Catalogue CopyCatalogue(const Catalogue& original, RecordCopies& copies) {
  Catalogue copy;
  copy.ProgramFolder = original.ProgramFolder;
  copy.BooksInUse = original.BooksInUse;
  copy.BooksUnused = original.BooksUnused;
  copy.ChassisCatalogue = CopyRecords(original.ChassisCatalogue, copies);
  copy.ModCatalogue = CopyRecords(original.ModCatalogue, copies);
  return copy;
}

}  // namespace velk

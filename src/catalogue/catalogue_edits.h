// What a design's use writes beside the loaded catalogue, whose records nobody writes:
// the level each modification was last used at, and the chassis and engine fields that
// scripts assigned. Both last until the catalogue is read again, when the editor starts
// afresh, so that a modification added again comes back at its last level and a script
// that grows a chassis field sees its own earlier writes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "catalogue/records.h"

namespace velk {

// The edited copies of one kind of record, each under the loaded record it stands for.
template <class Record>
class RecordEdits {
 public:
  using Loaded = std::shared_ptr<const Record>;

  RecordEdits() = default;
  // A copy owns copies of its own: what it writes never reaches the original's records.
  RecordEdits(const RecordEdits& other) { CopyFrom(other); }
  RecordEdits& operator=(const RecordEdits& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }
  RecordEdits(RecordEdits&&) noexcept = default;
  RecordEdits& operator=(RecordEdits&&) noexcept = default;

  // The record as scripts left it: its edited copy, or the record itself.
  Loaded Current(const Loaded& record) const {
    if (!record) return record;
    const auto edited = by_loaded_.find(record.get());
    return edited == by_loaded_.end() ? record : edited->second.copy;
  }
  // The copy that a script writes, made on first writing; record (a loaded record or
  // its copy) is pointed at it.
  Record& Writable(Loaded& record) {
    if (const auto own = loaded_of_copy_.find(record.get()); own != loaded_of_copy_.end())
      return *by_loaded_.at(own->second).copy;
    auto [edited, added] = by_loaded_.try_emplace(record.get());
    if (added) {
      edited->second = Edited{record, std::make_shared<Record>(*record)};
      loaded_of_copy_.emplace(edited->second.copy.get(), record.get());
    }
    record = edited->second.copy;
    return *edited->second.copy;
  }
  // The loaded record that record stands for.
  Loaded LoadedOf(const Loaded& record) const {
    const auto own = loaded_of_copy_.find(record.get());
    return own == loaded_of_copy_.end() ? record : by_loaded_.at(own->second).loaded;
  }

  // What a trial may change: whether a record had a copy, and the copy's fields.
  struct Saved {
    const Record* loaded;
    std::optional<Record> fields;
  };
  Saved Save(const Record* loaded) const {
    const auto edited = by_loaded_.find(loaded);
    if (edited == by_loaded_.end()) return {loaded, std::nullopt};
    return {loaded, *edited->second.copy};
  }
  // Puts a record's edit back as saved; the copy itself stays the same object, so that
  // whoever points at it sees the fields put back.
  void Restore(const Saved& saved) {
    const auto edited = by_loaded_.find(saved.loaded);
    if (edited == by_loaded_.end()) return;
    if (saved.fields) {
      *edited->second.copy = *saved.fields;
    } else {
      loaded_of_copy_.erase(edited->second.copy.get());
      by_loaded_.erase(edited);
    }
  }
 private:
  struct Edited {
    Loaded loaded;  // kept, so that its address names no other record while it is edited
    std::shared_ptr<Record> copy;
  };
  void CopyFrom(const RecordEdits& other) {
    by_loaded_.clear();
    loaded_of_copy_.clear();
    for (const auto& [loaded, edited] : other.by_loaded_) {
      Edited own{edited.loaded, std::make_shared<Record>(*edited.copy)};
      loaded_of_copy_.emplace(own.copy.get(), loaded);
      by_loaded_.emplace(loaded, std::move(own));
    }
  }

  std::unordered_map<const Record*, Edited> by_loaded_;
  std::unordered_map<const Record*, const Record*> loaded_of_copy_;
};

class CatalogueEdits {
 public:
  // The level a modification was last used at, else the level its book gives it.
  std::int16_t LevelOf(const ModClass& mod) const {
    const auto used = levels_.find(&mod);
    return used == levels_.end() ? mod.Level : used->second.level;
  }
  void SetLevel(const ModPtr& mod, std::int16_t level);

  RecordEdits<ChassisClass>& Chassis() { return chassis_; }
  const RecordEdits<ChassisClass>& Chassis() const { return chassis_; }
  RecordEdits<EngineClass>& Engines() { return engines_; }
  const RecordEdits<EngineClass>& Engines() const { return engines_; }
  ChassisClass& Writable(ChassisPtr& chassis);
  EngineClass& Writable(EnginePtr& engine);

  // Trials on the design: what is written from here on is noted, so that RollBack puts
  // back exactly what was written since the last one and leaves the rest as it is.
  void BeginTrials();
  void RollBack();

 private:
  struct UsedLevel {
    ModPtr mod;  // kept, so that its address names no other modification
    std::int16_t level;
  };
  std::unordered_map<const ModClass*, UsedLevel> levels_;
  RecordEdits<ChassisClass> chassis_;
  RecordEdits<EngineClass> engines_;

  bool in_trials_ = false;
  // Each level as it was before the trial set it, none for a level it had not.
  std::vector<std::pair<ModPtr, std::optional<std::int16_t>>> levels_before_;
  std::vector<RecordEdits<ChassisClass>::Saved> chassis_before_;
  std::vector<RecordEdits<EngineClass>::Saved> engines_before_;
};

}  // namespace velk

/*
 * Writes levels and record fields beside the loaded catalogue and, once trials have begun, notes
 * what each write replaces. Levels are noted at each write, records only at the first since the
 * last rollback; RollBack restores both and empties the notes.
 */
#include "catalogue/catalogue_edits.h"

#include <algorithm>

namespace velk {
namespace {

template <class Record>
Record& WritableNoting(RecordEdits<Record>& edits, std::shared_ptr<const Record>& record, bool in_trial,
                       std::vector<typename RecordEdits<Record>::Saved>& before) {
  if (in_trial) {
    // Taken before Writable points record at its copy. The loaded address is the same for either,
    // so it serves as the key of the note.
    const Record* loaded = edits.LoadedOf(record).get();
    // A trial writes few records, the current chassis and engine, but each many times.
    const bool noted = std::any_of(before.begin(), before.end(), [loaded](const auto& saved) { return saved.loaded == loaded; });
    if (!noted) before.push_back(edits.Save(loaded));
  }
  return edits.Writable(record);
}

}  // namespace

void CatalogueEdits::SetLevel(const ModPtr& mod, std::int16_t level) {
  auto [used, added] = levels_.try_emplace(mod.get(), UsedLevel{mod, level});
  // An existing entry is left alone by try_emplace, so this still reads the old level: 3 set to 5
  // and then to 7 notes 3 and 5.
  if (in_trials_) levels_before_.emplace_back(mod, added ? std::nullopt : std::optional(used->second.level));
  used->second.level = level;
}

ChassisClass& CatalogueEdits::Writable(ChassisPtr& chassis) {
  return WritableNoting(chassis_, chassis, in_trials_, chassis_before_);
}

EngineClass& CatalogueEdits::Writable(EnginePtr& engine) {
  return WritableNoting(engines_, engine, in_trials_, engines_before_);
}

// RollBack leaves this set, so one call serves trial after trial.
void CatalogueEdits::BeginTrials() { in_trials_ = true; }

void CatalogueEdits::RollBack() {
  // Latest first, so that a level set twice ends as it was before the first.
  for (auto level = levels_before_.rbegin(); level != levels_before_.rend(); ++level) {
    if (level->second) {
      levels_.at(level->first.get()).level = *level->second;
    } else {
      levels_.erase(level->first.get());
    }
  }
  for (const auto& saved : chassis_before_) chassis_.Restore(saved);
  for (const auto& saved : engines_before_) engines_.Restore(saved);
  levels_before_.clear();
  chassis_before_.clear();
  engines_before_.clear();
}

}  // namespace velk

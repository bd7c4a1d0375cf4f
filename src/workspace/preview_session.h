// The previews of a design, computed on a scratch copy of its window: the copy takes
// the design's controls, catalogue records, chosen modifications, level store and
// variable stores, tries one modification, and is put back before the next. The design
// itself is never touched: no message reaches the user, no field, store or record of
// the design changes. One preview at a time, so that a caller can spread them out.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "workspace/main_window.h"
#include "workspace/preview.h"
#include "workspace/user_dialogs.h"

namespace velk {

class PreviewSession {
 public:
  explicit PreviewSession(const MainWindow& design);
  PreviewSession(const PreviewSession&) = delete;
  PreviewSession& operator=(const PreviewSession&) = delete;

  // The modifications are previewed in the order of ModList with both filters on "All".
  bool Done() const { return next_ >= mods_.size(); }
  int Count() const { return static_cast<int>(mods_.size()); }
  Preview Next();

  // The scratch window as the last preview left it.
  const MainWindow& Scratch() const { return scratch_; }

 private:
  struct SavedChassis {
    ChassisClass* record;
    ChassisClass fields;
  };
  struct SavedEngine {
    EngineClass* record;
    EngineClass fields;
  };

  void Snapshot();
  void Restore();
  Preview Try(const std::string& mod);
  void Compare(Preview& preview) const;
  const Control& Pristine(std::string_view name) const;

  ScriptedDialogs dialogs_;
  MainWindow scratch_;
  std::vector<std::string> mods_;
  std::size_t next_ = 0;

  // The scratch window as the design left it, and what a trial changed since.
  std::vector<Control> pristine_controls_;  // without handlers
  std::unordered_map<const Control*, std::size_t> control_index_;
  std::vector<std::size_t> changed_controls_;
  std::vector<bool> changed_;
  MainWindow::Remembered pristine_memory_;
  std::vector<std::pair<ModClass*, std::int16_t>> levels_;
  std::vector<SavedChassis> chassis_;
  std::vector<SavedEngine> engines_;
};

// Every preview of the design at once.
std::vector<Preview> PreviewAll(const MainWindow& design);

}  // namespace velk

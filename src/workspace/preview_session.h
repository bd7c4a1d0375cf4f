// The previews of a design, computed on a scratch copy of its window: the copy takes
// the design's controls, shares its catalogue records, copies its edits (levels and what
// scripts wrote), chosen modifications and variable stores, tries one modification, and
// is put back before the next. Only what the trial changed is put back, so that
// previewing a whole catalogue grows with the catalogue, not with its square. The design itself is never touched: no message
// reaches the user, no field, store or record of the design changes. One preview at a
// time, so that a caller can spread them out.
#pragma once

#include <cstdint>
#include <deque>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "script/script_context.h"
#include "workspace/breakdown.h"
#include "workspace/design_editor.h"
#include "workspace/preview.h"
#include "workspace/user_dialogs.h"

namespace velk {

class PreviewSession {
 public:
  explicit PreviewSession(const DesignEditor& design);
  PreviewSession(const PreviewSession&) = delete;
  PreviewSession& operator=(const PreviewSession&) = delete;

  // The modifications are previewed in the order of ModList with both filters on "All",
  // except those asked for first.
  bool Done() const { return previewed_count_ >= Mods().size(); }
  int Count() const { return static_cast<int>(Mods().size()); }
  Preview Next();
  // Moves these modifications, in this order, before every other one not yet previewed:
  // the rows that the user sees. Names that the list lacks and modifications previewed
  // already are passed over; returns how many were moved.
  int PreviewFirst(const std::vector<std::string>& mods);

  // Whether a chosen modification's limit is met in the design as it stands, as its
  // selected row shows it, and why not. Nothing is removed, so that the limits of every
  // chosen modification cost a script each, not a recalculation each.
  struct ChosenLimit {
    bool met = true;
    std::string reason;
  };
  ChosenLimit LimitOfChosen(const std::string& mod);

  // The scratch window as the last preview left it.
  const DesignEditor& Scratch() const { return scratch_; }

 private:
  // The user selects the chosen row, which shows whether its limit is met.
  ChosenLimit SelectChosen(const std::string& mod, const std::string& limit_script);
  void Snapshot();
  void Restore();
  std::size_t TakeNext();
  std::size_t IndexOf(std::string_view mod) const;
  Preview Try(std::size_t index);
  void Compare(Preview& preview) const;
  const Control& Pristine(const Control& control) const;

  ScriptedDialogs dialogs_;
  // The steps of the scratch window's markup, and its causes as the design has them,
  // against which a trial's causes tell what it changes.
  BreakdownRecorder markup_steps_{"Markup"};
  std::vector<std::string> pristine_markup_causes_;
  DesignEditor scratch_;
  // The modifications in list order: the list's rows as the design left them.
  const std::vector<std::string>& Mods() const { return pristine_rows_[mod_list_]; }
  std::size_t mod_list_ = 0;  // the list's place among the controls
  bool mods_sorted_ = false;
  std::vector<bool> previewed_;
  std::size_t previewed_count_ = 0;
  std::size_t next_ = 0;           // the first in list order that may not be previewed yet
  std::deque<std::size_t> first_;  // asked for before the list order

  // The scratch window as the design left it, and what a trial changed since.
  std::vector<Control> pristine_controls_;  // without handlers and without rows
  std::vector<std::vector<std::string>> pristine_rows_;
  std::unordered_map<const Control*, std::size_t> control_index_;
  std::vector<std::size_t> changed_controls_;
  std::vector<bool> changed_;
  DesignEditor::Remembered pristine_memory_;
};

// Every preview of the design at once.
std::vector<Preview> PreviewAll(const DesignEditor& design);

}  // namespace velk

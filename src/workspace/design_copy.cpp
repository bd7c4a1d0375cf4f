// A window's logic as a copy of another's: what a trial on the design works on, so that
// the design itself stays as it is.
#include "workspace/design_editor.h"

namespace velk {

DesignEditor::Remembered DesignEditor::Remember() const {
  return Remembered{ChosenMods,
                    CurrentChassis,
                    CurrentEngine,
                    SuppressRecalc,
                    BaseMarkup,
                    SeatingOverride,
                    EntryOverride,
                    LevelOwner,
                    script_state.operator_table_filled,
                    script_state.GlobalStore,
                    script_state.LocalStore,
                    remembered_file_name,
                    chassis_book_pattern_,
                    mod_book_pattern_};
}

void DesignEditor::Recall(const Remembered& remembered) {
  // Comparing is cheaper than copying: a trial on a design of thousands of modifications
  // that chose or removed none is put back without copying them all.
  if (ChosenMods != remembered.chosen_mods) ChosenMods = remembered.chosen_mods;
  CurrentChassis = remembered.current_chassis;
  CurrentEngine = remembered.current_engine;
  SuppressRecalc = remembered.suppress_recalc;
  BaseMarkup = remembered.base_markup;
  SeatingOverride = remembered.seating_override;
  EntryOverride = remembered.entry_override;
  LevelOwner = remembered.level_owner;
  script_state.operator_table_filled = remembered.operator_table_filled;
  script_state.GlobalStore = remembered.global_store;
  script_state.LocalStore = remembered.local_store;
  remembered_file_name = remembered.remembered_file_name;
  chassis_book_pattern_ = remembered.chassis_book_pattern;
  mod_book_pattern_ = remembered.mod_book_pattern;
}

void DesignEditor::CopyDesignFrom(const DesignEditor& other) {
  const auto& from = other.window_.Controls();
  const auto& to = window_.Controls();
  for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) CopyControlState(*to[i], *from[i]);
  // What the lists show is narrowed from these by the search fields.
  chassis_rows_ = other.chassis_rows_;
  mod_rows_ = other.mod_rows_;
  catalogue = other.catalogue;
  edits_ = other.edits_;
  Recall(other.Remember());
  // The current records as this copy's own edits hold them.
  CurrentChassis = edits_.Chassis().Current(other.edits_.Chassis().LoadedOf(other.CurrentChassis));
  CurrentEngine = edits_.Engines().Current(other.edits_.Engines().LoadedOf(other.CurrentEngine));
}

}  // namespace velk

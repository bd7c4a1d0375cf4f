// The design's chosen modifications and their levels: adding and removing, showing the
// selected one, the level store and its buttons, typed levels, and the user's own
// Seating and Entry texts.
#include "script/script_runner.h"
#include "text/number_text.h"
#include "workspace/design_editor.h"
#include "workspace/field_numbers.h"

namespace velk {
namespace {

bool IsEnter(int key) {
  return key == static_cast<int>(KeyCode::Enter) || key == static_cast<int>(KeyCode::LineFeed);
}

}  // namespace

// Level changes from the buttons and from typing meet in LevelScroll: StepLevel and
// CommitTypedLevel move it, and its change handler, LevelChange, stores the level and
// recalculates.
void DesignEditor::ConnectModListHandlers() {
  On(controls_.AddModButton, &DesignEditor::AddModification);
  On(controls_.DelModButton, &DesignEditor::RemoveModification);
  On(controls_.Mods, &DesignEditor::ModsClick);
  On(controls_.LevelScroll, &DesignEditor::LevelChange);
  controls_.ModList.on_double_click = [this] { AddModification(); };
  controls_.Mods.on_double_click = [this] { RemoveModification(); };
  controls_.LevelUp.on_change = [this] { StepLevel(+1); };
  controls_.LevelDown.on_change = [this] { StepLevel(-1); };

  Control& level = controls_.Level;
  level.on_got_focus = [this] {
    level_has_focus_ = true;
    // Remembers which modification the typed level is for, so that a commit after the selection
    // has moved still reaches that one.
    LevelOwner = controls_.Mods.SelectedText();
  };
  level.on_lost_focus = [this] {
    level_has_focus_ = false;
    CommitTypedLevel(false);
  };
  level.on_key_press = [this](int key) {
    if (!IsEnter(key)) return false;
    CommitTypedLevel(true);
    return true;
  };
  // The handlers outlive this function, so they copy the pointer to the override text, which is a
  // member of the editor, instead of referring to a local.
  const auto keep_own_text = [this](Control& control, std::string ChassisClass::*chassis_field,
                                    std::string* override_text) {
    control.on_lost_focus = [this, &control, chassis_field, override_text] {
      CommitOverride(control, chassis_field, *override_text);
    };
    control.on_key_press = [this, &control, chassis_field, override_text](int key) {
      if (!IsEnter(key)) return false;
      CommitOverride(control, chassis_field, *override_text);
      return true;
    };
  };
  keep_own_text(controls_.Seating, &ChassisClass::Seating, &SeatingOverride);
  keep_own_text(controls_.Entry, &ChassisClass::Entry, &EntryOverride);
}

void DesignEditor::AddModification() {
  const std::string& name = controls_.ModList.SelectedText();
  const ModPtr* mod = catalogue.ModCatalogue.Find(name);
  if (!mod) {
    dialogs_.Message(name.empty() ? "No modification is selected in the list."
                                  : "The modification " + name + " is not in the catalogue.");
    return;
  }
  const std::string key = name;  // the row may move while the lists change
  // When Add refuses the key, no row is added either, which keeps the list and ChosenMods in step.
  if (!ChosenMods.Add(*mod, key)) return;
  Control& mods = controls_.Mods;
  window_.AddRow(mods, key);
  window_.SelectText(mods, key);  // raises Mods Click, which then runs once more
  ModsClick();
  Recalc();
}

void DesignEditor::RemoveModification() {
  Control& mods = controls_.Mods;
  if (mods.selected < 0) return;
  // These are reset here because ModsClick returns early once no row is selected, and would leave
  // the removed modification's caption and book in place.
  window_.SetCaption(controls_.LevelLabel, "Level");
  window_.SetVisible(controls_.LevelUp, true);
  window_.SetVisible(controls_.LevelDown, true);
  window_.SetText(controls_.Book, "");
  // The index and the name are both read before the row goes, as removing it changes the
  // selection's meaning.
  const int removed = mods.selected;
  ChosenMods.Remove(mods.SelectedText());
  window_.RemoveRow(mods, removed);
  const int remaining = static_cast<int>(mods.rows.size());
  // The row that moves up into the gap is selected, or the new last one: of three rows, removing
  // row 0 selects row 0 again, removing row 2 selects row 1.
  if (remaining > 0) window_.Select(mods, removed < remaining ? removed : removed - 1);
  ModsClick();
  Recalc();
}

// Shows the selected modification's caption, book, level and limit colour. With no row selected it
// stops after ShowLevelFor.
void DesignEditor::ModsClick() {
  Control& mods = controls_.Mods;
  ShowLevelFor(mods.selected >= 0);
  if (mods.selected < 0) return;
  const ModPtr* found = ChosenMods.Find(mods.SelectedText());
  if (!found) return;
  // A copy of the shared entry, so that the record does not depend on a pointer into ChosenMods
  // while the handlers below run.
  const ModPtr mod = *found;
  // Moving the scroll store runs LevelChange, which calls Recalc; the flag marks that a level is
  // being shown here, not changed.
  SuppressRecalc = true;
  window_.SetCaption(controls_.LevelLabel, mod->Label);
  window_.SetVisible(controls_.LevelUp, !mod->Label.empty());
  window_.SetVisible(controls_.LevelDown, !mod->Label.empty());
  window_.SetText(controls_.Book, mod->Book);
  const std::int16_t level = LevelOf(*mod);
  window_.SetText(controls_.Level, std::to_string(level));
  window_.SetScroll(controls_.LevelScroll, -level);  // runs Level change when it moves
  SuppressRecalc = false;
  ColourLevelByLimit(&mod);
}

// Runs the modification's limit script and marks the level field unless the limit is met. A null
// mod counts as not met, so the field is marked then too.
void DesignEditor::ColourLevelByLimit(const ModPtr* mod) {
  bool met = false;
  if (mod) {
    try {
      met = LimitMet(RunScript(script_context_, (*mod)->limit));
    } catch (const std::exception&) {
      met = false;  // a limit that cannot be evaluated is not met
    }
  }
  window_.SetWarning(controls_.Level, !met);
}

// With the store at -3, a step of +1 gives level 4 and stores -4, and LevelChange then updates the
// text and the design. A step below 0 is ignored.
void DesignEditor::StepLevel(int change) {
  Control& store = controls_.LevelScroll;
  // The store holds the level negated; the level stays within 0..32767.
  const int level = -store.scroll_value + change;
  if (level < 0 || level > 32767) return;
  window_.SetScroll(store, -level);
}

void DesignEditor::LevelChange() {
  Control& level_field = controls_.Level;
  window_.SetText(level_field, std::to_string(-controls_.LevelScroll.scroll_value));
  // The owner is empty when the change did not start from the level field, as with the buttons;
  // the selected modification is meant then.
  if (LevelOwner.empty()) LevelOwner = controls_.Mods.SelectedText();
  if (!controls_.Mods.rows.empty()) {
    if (const ModPtr* entry = ChosenMods.Find(LevelOwner)) {
      if (auto level = RoundToInt16(FieldNumberIfAny(level_field).value_or(0))) UseAtLevel(*entry, *level);
    }
    // Copied before Recalc, so that the colour is worked out for the same modification even if
    // LevelOwner changes meanwhile.
    const std::string owner = LevelOwner;
    Recalc();
    ColourLevelByLimit(catalogue.ModCatalogue.Find(owner));
  }
  // Cleared so that the next change does not go to this modification by mistake after another one
  // is selected.
  LevelOwner.clear();
}

// Rounds the typed text to a level and moves the store to it: "2.5" becomes 2, while "abc", "-1"
// and "40000" become 0 and the field is rewritten to show it.
void DesignEditor::CommitTypedLevel(bool on_enter) {
  Control& level_field = controls_.Level;
  std::optional<int16_t> level;
  if (auto typed = FieldNumberIfAny(level_field)) level = RoundToInt16(*typed);
  if (!level || *level < 0) {
    level = 0;
    window_.SetText(level_field, "0");
  }
  window_.SetScroll(controls_.LevelScroll, -*level);
  // LevelChange clears the owner too, but it does not run when the store already held this level.
  LevelOwner.clear();
  // Enter recalculates even when the level stayed the same and LevelChange did not run.
  if (on_enter) Recalc();
}

// Takes over a level still being typed, before the field has lost the focus; without the focus
// there is nothing to commit.
void DesignEditor::CommitPendingLevel() {
  if (level_has_focus_) CommitTypedLevel(false);
}

// The field keeps the focus; only what was typed there before is dropped, and the level
// it was meant for is no longer the one the next commit changes.
void DesignEditor::EndLevelEntry() { LevelOwner.clear(); }

// Empty means that the user has no text of their own: "2" typed over a chassis's "2" gives "",
// while "3" is kept.
std::string OwnText(const std::string& text, const std::string& chassis_text) {
  return text == chassis_text ? std::string() : text;
}

// Stores what the user typed as an override of the chassis's text. Emptying the field drops the
// override and shows the chassis's text again; without a chassis the field stays empty.
void DesignEditor::CommitOverride(Control& control, std::string ChassisClass::*chassis_field,
                                  std::string& override_text) {
  const std::string chassis_text = CurrentChassis ? (*CurrentChassis).*chassis_field : std::string();
  if (!control.text.empty()) {
    // Passing through the field leaves the chassis's text the chassis's own.
    override_text = OwnText(control.text, chassis_text);
    return;
  }
  override_text.clear();
  if (CurrentChassis) window_.SetText(control, chassis_text);
}

}  // namespace velk

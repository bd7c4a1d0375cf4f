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

void DesignEditor::ConnectModListHandlers() {
  auto on = [this](std::string_view name, void (DesignEditor::*handler)()) {
    window_.Get(name).on_change = [this, handler] { (this->*handler)(); };
  };
  on("AddModButton", &DesignEditor::AddModification);
  on("DelModButton", &DesignEditor::RemoveModification);
  on("Mods", &DesignEditor::ModsClick);
  on("LevelScroll", &DesignEditor::LevelChange);
  window_.Get("ModList").on_double_click = [this] { AddModification(); };
  window_.Get("Mods").on_double_click = [this] { RemoveModification(); };
  window_.Get("LevelUp").on_change = [this] { StepLevel(+1); };
  window_.Get("LevelDown").on_change = [this] { StepLevel(-1); };

  Control& level = window_.Get("Level");
  level.on_got_focus = [this] {
    level_has_focus_ = true;
    LevelOwner = Field("Mods").SelectedText();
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
  for (const auto& kept : {std::pair{"Seating", &SeatingOverride}, std::pair{"Entry", &EntryOverride}}) {
    const std::string_view field = kept.first;
    std::string* override_text = kept.second;
    Control& control = window_.Get(field);
    control.on_lost_focus = [this, field, override_text] { CommitOverride(field, *override_text); };
    control.on_key_press = [this, field, override_text](int key) {
      if (!IsEnter(key)) return false;
      CommitOverride(field, *override_text);
      return true;
    };
  }
}

void DesignEditor::AddModification() {
  const std::string& name = Field("ModList").SelectedText();
  const ModPtr* mod = catalogue.ModCatalogue.Find(name);
  if (!mod) {
    dialogs_.Message(name.empty() ? "No modification is selected in the list."
                                  : "The modification " + name + " is not in the catalogue.");
    return;
  }
  const std::string key = name;  // the row may move while the lists change
  if (!ChosenMods.Add(*mod, key)) return;
  Control& mods = Field("Mods");
  window_.AddRow(mods, key);
  window_.SelectText(mods, key);  // raises Mods Click, which then runs once more
  ModsClick();
  Recalc();
}

void DesignEditor::RemoveModification() {
  Control& mods = Field("Mods");
  if (mods.selected < 0) return;
  window_.SetCaption(Field("LevelLabel"), "Level");
  window_.SetVisible(Field("LevelUp"), true);
  window_.SetVisible(Field("LevelDown"), true);
  window_.SetText(Field("Book"), "");
  const int removed = mods.selected;
  ChosenMods.Remove(mods.SelectedText());
  window_.RemoveRow(mods, removed);
  const int remaining = static_cast<int>(mods.rows.size());
  if (remaining > 0) window_.Select(mods, removed < remaining ? removed : removed - 1);
  ModsClick();
  Recalc();
}

void DesignEditor::ModsClick() {
  Control& mods = Field("Mods");
  if (mods.selected < 0) return;
  const ModPtr* found = ChosenMods.Find(mods.SelectedText());
  if (!found) return;
  const ModPtr mod = *found;
  SuppressRecalc = true;
  window_.SetCaption(Field("LevelLabel"), mod->Label);
  window_.SetVisible(Field("LevelUp"), !mod->Label.empty());
  window_.SetVisible(Field("LevelDown"), !mod->Label.empty());
  window_.SetText(Field("Book"), mod->Book);
  window_.SetText(Field("Level"), std::to_string(mod->Level));
  window_.SetScroll(Field("LevelScroll"), -mod->Level);  // runs Level change when it moves
  SuppressRecalc = false;
  ColourLevelByLimit(&mod);
}

void DesignEditor::ColourLevelByLimit(const ModPtr* mod) {
  bool met = false;
  if (mod) {
    try {
      met = LimitMet(RunScript(script_context_, (*mod)->limit));
    } catch (const std::exception&) {
      met = false;  // a limit that cannot be evaluated is not met
    }
  }
  window_.SetWarning(Field("Level"), !met);
}

void DesignEditor::StepLevel(int change) {
  Control& store = Field("LevelScroll");
  // The store holds the level negated; the level stays within 0..32767.
  const int level = -store.scroll_value + change;
  if (level < 0 || level > 32767) return;
  window_.SetScroll(store, -level);
}

void DesignEditor::LevelChange() {
  Control& level_field = Field("Level");
  window_.SetText(level_field, std::to_string(-Field("LevelScroll").scroll_value));
  if (LevelOwner.empty()) LevelOwner = Field("Mods").SelectedText();
  if (!Field("Mods").rows.empty()) {
    if (const ModPtr* entry = ChosenMods.Find(LevelOwner)) {
      if (auto level = RoundToInt16(FieldNumberIfAny(level_field).value_or(0))) (*entry)->Level = *level;
    }
    const std::string owner = LevelOwner;
    Recalc();
    ColourLevelByLimit(catalogue.ModCatalogue.Find(owner));
  }
  LevelOwner.clear();
}

void DesignEditor::CommitTypedLevel(bool on_enter) {
  Control& level_field = Field("Level");
  std::optional<int16_t> level;
  if (auto typed = FieldNumberIfAny(level_field)) level = RoundToInt16(*typed);
  if (!level || *level < 0) {
    level = 0;
    window_.SetText(level_field, "0");
  }
  window_.SetScroll(Field("LevelScroll"), -*level);
  LevelOwner.clear();
  if (on_enter) Recalc();
}

void DesignEditor::CommitPendingLevel() {
  if (level_has_focus_) CommitTypedLevel(false);
}

// The field keeps the focus; only what was typed there before is dropped, and the level
// it was meant for is no longer the one the next commit changes.
void DesignEditor::EndLevelEntry() { LevelOwner.clear(); }

std::string OwnText(const std::string& text, const std::string& chassis_text) {
  return text == chassis_text ? std::string() : text;
}

void DesignEditor::CommitOverride(std::string_view field, std::string& override_text) {
  Control& control = Field(field);
  const std::string chassis_text = !CurrentChassis      ? std::string()
                                   : field == "Seating" ? CurrentChassis->Seating
                                                        : CurrentChassis->Entry;
  if (!control.text.empty()) {
    // Passing through the field leaves the chassis's text the chassis's own.
    override_text = OwnText(control.text, chassis_text);
    return;
  }
  override_text.clear();
  if (CurrentChassis) window_.SetText(control, chassis_text);
}

}  // namespace velk

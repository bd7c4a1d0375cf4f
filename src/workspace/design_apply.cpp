// Capture and Apply: the design taken out of the window's controls and the logic's
// records, and put back the way the user would make it, so that every selection and
// check runs the window's own reaction.
#include "workspace/design_apply.h"

#include "catalogue/catalogue.h"
#include "text/message_text.h"
#include "text/number_text.h"
#include "workspace/design_editor.h"
#include "workspace/field_numbers.h"

namespace velk {
namespace {

// The stop of an apply, with its line and reason; thrown from wherever the file's
// reading or the catalogue ends it.
struct ApplyStop {
  DesignStop stop;
};

class Applier {
 public:
  Applier(DesignEditor& window, const Design& design, const ApplyHow& how)
      : window_(window), model_(window.Window()), design_(design), how_(how) {}

  ApplyResult Run() {
    try {
      Steps();
    } catch (const ApplyStop& stop) {
      result_.stop = stop.stop;
    }
    return std::move(result_);
  }

 private:
  void StopIfReadStoppedAt(DesignPart part) const {
    if (how_.stop && how_.stop->part == part) throw ApplyStop{*how_.stop};
  }

  // Whether the entry may be used; one passed over, or stood in for by a dummy on the
  // user's answer, is told in the result with the line where it stands. A dummy put back
  // quietly is the design as it stood: nothing of it is missing.
  bool Usable(int16_t kind, const DesignEntry& entry, bool found, const char* what, int line) {
    const bool ask = how_.check_every_book ? how_.layout.books : !found;
    if (!ask) return true;
    // The user is asked about an entry that the catalogue lacks, unless an answer for the
    // rest of the file stands.
    if (!how_.quiet && !found && !rest_of_file_) result_.asked_lines.push_back(line);
    const Resolution resolution = how_.quiet
                                      ? ResolveQuietly(window_, kind, entry.book, entry.name)
                                      : ResolveEntry(window_, rest_of_file_, kind, entry.book, entry.name);
    if (resolution == Resolution::Skipped) {
      LeaveOut(std::string(what) + " " + QuotedForMessage(entry.name) +
                   (how_.quiet ? " was left out" : " was skipped"),
               line);
    } else if (resolution == Resolution::Dummy && !how_.quiet) {
      LeaveOut(std::string(what) + " " + QuotedForMessage(entry.name) + " was replaced by a dummy entry",
               line);
    }
    return resolution != Resolution::Skipped;
  }

  void LeaveOut(const std::string& entry, int line) {
    result_.left_out.push_back(entry);
    result_.left_out_lines.push_back(line);
  }

  void Steps() {
    // A level typed for the design on screen must not land in this one.
    window_.EndLevelEntry();
    if (how_.hold_recalc) {
      // Nothing recalculates until the whole design stands: a chassis chosen with the
      // old modifications still on it would run all of them for nothing.
      window_.SuppressRecalc = true;
      ClearModifications();
    }
    StopIfReadStoppedAt(DesignPart::Name);
    model_.SetText(window_.Controls().VName, design_.name);
    if (how_.reset_kind_filter) {
      model_.Select(window_.Controls().ChassisFilter, 0);
      window_.ChassisFilter_change();
    }
    StopIfReadStoppedAt(DesignPart::Chassis);
    if (how_.whole_window) {
      RestoreChassisAndEngine();
    } else {
      OpenChassisAndEngine();
    }
    if (how_.layout.seating_and_entry) {
      StopIfReadStoppedAt(DesignPart::Seating);
      ApplyOwnText("Seating", design_.seating, how_.own.seating, &ChassisClass::Seating,
                   window_.SeatingOverride);
      StopIfReadStoppedAt(DesignPart::Entry);
      ApplyOwnText("Entry", design_.entry, how_.own.entry, &ChassisClass::Entry, window_.EntryOverride);
    }
    if (how_.layout.multipliers) {
      StopIfReadStoppedAt(DesignPart::Multipliers);
      ApplyMultipliers();
    }
    if (how_.whole_window) model_.SetCheck(window_.Controls().Snap, design_.strict);
    if (!how_.hold_recalc) ClearModifications();
    for (std::size_t i = 0; i < design_.mods.size(); ++i) ApplyModification(i);
    StopIfReadStoppedAt(DesignPart::Modification);
    if (how_.hold_recalc) {
      window_.SuppressRecalc = false;
      ShowSelected();
    }
    window_.Recalc();
  }

  void ClearModifications() {
    model_.ClearRows(window_.Controls().Mods);
    window_.ChosenMods.Clear();
  }

  const ChassisPtr* FindChassis(const std::string& name) const {
    return window_.catalogue.ChassisCatalogue.Find(name);
  }

  // The file's order: the chassis is resolved and shown, then the engine is resolved
  // against the chassis just selected, before its engines are listed. An entry passed
  // over gives way to the first row of its list.
  void OpenChassisAndEngine() {
    const DesignEntry& chassis = design_.chassis;
    const bool chassis_usable =
        Usable(kChassisReference, chassis, FindChassis(chassis.name), "the chassis", how_.lines.chassis);
    // The file's chassis is shown whatever the book filter hid, and also when its book
    // was loaded only now.
    if (chassis_usable) window_.BringChassisIntoList(chassis.name);
    SelectEntry(window_.Controls().ChassisList, chassis.name, chassis_usable);
    StopIfReadStoppedAt(DesignPart::Engine);
    const bool engine_usable =
        Usable(kEngineReference, design_.engine, EngineFound(), "the engine", how_.lines.engine);
    window_.ChassisList_Click();
    SelectEntry(window_.Controls().EngineList, design_.engine.name, engine_usable);
  }

  // A usable entry is selected when a row holds exactly its name, case counting; when
  // none does, the selection stays as the list's rebuilding left it.
  void SelectEntry(Control& list, const std::string& name, bool usable) {
    if (usable) {
      model_.SelectText(list, name);
    } else {
      model_.Select(list, 0);
    }
  }

  bool EngineFound() const {
    const ChassisPtr* chassis = FindChassis(window_.Controls().ChassisList.SelectedText());
    return chassis && (*chassis)->EngineC.Find(design_.engine.name);
  }

  // As the design was shown: a chassis or engine that cannot be had leaves the lists as
  // they are.
  void RestoreChassisAndEngine() {
    const DesignEntry& chassis = design_.chassis;
    if (!Usable(kChassisReference, chassis, FindChassis(chassis.name), "the chassis", how_.lines.chassis)) {
      return;
    }
    // As Open shows a design's chassis: the filters and the search give way when they hide it.
    window_.BringChassisIntoList(chassis.name);
    if (!model_.SelectText(window_.Controls().ChassisList, chassis.name)) return;
    const ChassisPtr* found = FindChassis(chassis.name);
    if (found && !Usable(kEngineReference, design_.engine, (*found)->EngineC.Find(design_.engine.name),
                         "the engine", how_.lines.engine)) {
      return;
    }
    // An engine loaded on demand joins the list when the chassis's engines are listed again.
    Control& engines = window_.Controls().EngineList;
    if (model_.SelectText(engines, design_.engine.name)) return;
    window_.ChassisList_Click();
    model_.SelectText(engines, design_.engine.name);
  }

  // A file does not say whether a saved seating or entry was the user's own text. One
  // that differs from the chassis's own must have been, and it is kept as such so that
  // the recalculations after the load show it as it was saved.
  void ApplyOwnText(std::string_view field, const std::string& text, const std::string& own,
                    std::string ChassisClass::*chassis_text, std::string& override_text) {
    model_.SetText(window_.Field(field), text);
    if (how_.whole_window) {
      override_text = own;
      return;
    }
    const ChassisPtr* chassis = FindChassis(window_.Controls().ChassisList.SelectedText());
    override_text = OwnText(text, chassis ? (**chassis).*chassis_text : std::string());
  }

  // Checking a box runs its reaction, which makes its factor controls usable. From a
  // file, an unchecked multiplier leaves its box and factor as they are.
  void ApplyMultipliers() {
    if (!how_.whole_window) {
      for (std::size_t i = 0; i < kMultiplierCount; ++i) {
        const DesignMultiplier& multiplier = design_.multipliers[i];
        if (multiplier.check != 1) continue;
        model_.SetCheck(window_.Controls().multipliers[i].check_box, 1);
        if (multiplier.factor) {
          model_.SetText(*window_.Controls().multipliers[i].factor,
                         FormatSingle(static_cast<float>(*multiplier.factor)));
        }
      }
      return;
    }
    // A factor field that already holds the number keeps its text, and the starting
    // factor reads as start-up wrote it ("0.20", where the bar would write "0.2").
    for (std::size_t i = 1; i < kMultiplierCount; ++i) {
      const DesignMultiplier& multiplier = design_.multipliers[i];
      const MultiplierFields& fields = window_.Controls().multipliers[i];
      model_.SetScroll(*fields.bar, multiplier.bar);
      Control& factor = *fields.factor;
      // The starting factor is shown as start-up wrote it.
      const std::string start = LocalNumberText(kMultiplierControls[i].start_factor);
      if (multiplier.factor && ParseNumber(start) == multiplier.factor) {
        if (factor.text != start) model_.SetText(factor, start);
        continue;
      }
      if (FieldNumberIfAny(factor) == multiplier.factor) continue;
      model_.SetText(factor, multiplier.factor ? FormatNumber(*multiplier.factor) : std::string());
    }
    for (std::size_t i = 0; i < kMultiplierCount; ++i) {
      model_.SetCheck(window_.Controls().multipliers[i].check_box, design_.multipliers[i].check);
    }
  }

  int ModLine(std::size_t index) const { return index < how_.lines.mods.size() ? how_.lines.mods[index] : 0; }

  [[noreturn]] void StopAtModification(std::size_t index, const std::string& reason) const {
    throw ApplyStop{{DesignPart::Modification, ModLine(index), 0, reason}};
  }

  void ApplyModification(std::size_t index) {
    const DesignModification& wanted = design_.mods[index];
    const DesignEntry entry{wanted.book, wanted.name};
    const bool found_before = window_.catalogue.ModCatalogue.Find(wanted.name);
    if (!Usable(kModReference, entry, found_before, "the modification", ModLine(index))) return;
    const ModPtr* found = window_.catalogue.ModCatalogue.Find(wanted.name);
    if (!found) {
      if (how_.stop_at_bad_modification) {
        StopAtModification(index, "the catalogue has no modification " + QuotedForMessage(wanted.name));
      }
      return;
    }
    const ModPtr mod = *found;
    if (!window_.ChosenMods.Add(mod, mod->ModName)) {
      if (how_.stop_at_bad_modification) {
        StopAtModification(index, "the modification " + QuotedForMessage(wanted.name) + " is named twice");
      }
      return;
    }
    window_.UseAtLevel(mod, wanted.level);
    model_.AddRow(window_.Controls().Mods, mod->ModName);
  }

  // Showing the selected modification clears SuppressRecalc itself, so it comes last;
  // without one, the level controls stand as removing the last one leaves them.
  void ShowSelected() {
    if (!how_.selected.empty()) {
      model_.SelectText(window_.Controls().Mods, how_.selected);
      return;
    }
    model_.SetCaption(window_.Controls().LevelLabel, "Level");
    model_.SetVisible(window_.Controls().LevelUp, true);
    model_.SetVisible(window_.Controls().LevelDown, true);
  }

  DesignEditor& window_;
  WindowModel& model_;
  const Design& design_;
  const ApplyHow& how_;
  std::optional<Answer> rest_of_file_;
  ApplyResult result_;
};

// The books of the selected chassis and of its engine, both or neither: a design whose
// chassis or engine the catalogue does not hold names no book.
void CaptureEntries(const DesignEditor& window, Design& design) {
  design.chassis.name = window.Controls().ChassisList.SelectedText();
  design.engine.name = window.Controls().EngineList.SelectedText();
  if (window.Controls().ChassisList.selected < 0 || window.Controls().EngineList.selected < 0) return;
  const ChassisPtr* chassis = window.catalogue.ChassisCatalogue.Find(design.chassis.name);
  if (!chassis) return;
  const EnginePtr* engine = (*chassis)->EngineC.Find(design.engine.name);
  if (!engine) return;
  design.chassis.book = (*chassis)->Book;
  design.engine.book = (*engine)->Book;
}

}  // namespace

ApplyHow ApplyHow::Opening(const DesignRead& read) {
  ApplyHow how;
  how.reset_kind_filter = true;
  how.check_every_book = true;
  how.stop_at_bad_modification = true;
  how.layout = read.layout;
  how.stop = read.stop;
  how.lines = read.lines;
  return how;
}

ApplyHow ApplyHow::Restoring(const DesignState& state) {
  ApplyHow how;
  how.hold_recalc = true;
  how.whole_window = true;
  how.own = state.own;
  how.selected = state.selected;
  how.quiet = true;
  return how;
}

Design Capture(const DesignEditor& window) {
  Design design;
  design.name = window.Controls().VName.text;
  CaptureEntries(window, design);
  design.seating = window.Controls().Seating.text;
  design.entry = window.Controls().Entry.text;
  for (std::size_t i = 0; i < kMultiplierCount; ++i) {
    const MultiplierFields& fields = window.Controls().multipliers[i];
    DesignMultiplier& multiplier = design.multipliers[i];
    multiplier.check = fields.check_box.check_state;
    if (!fields.factor) continue;
    multiplier.factor = FieldNumberIfAny(*fields.factor);
    multiplier.bar = fields.bar->scroll_value;
  }
  design.strict = window.Controls().Snap.check_state;
  design.mods.reserve(window.ChosenMods.Count());
  for (const auto& entry : window.ChosenMods) {
    const ModClass& mod = *entry.item;
    design.mods.push_back({mod.Book, window.LevelOf(mod), mod.ModName});
  }
  return design;
}

ApplyResult Apply(DesignEditor& window, const Design& design, const ApplyHow& how) {
  return Applier(window, design, how).Run();
}

}  // namespace velk

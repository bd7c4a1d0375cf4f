// The recalculation: every value of the vehicle rebuilt from the catalogue, the chosen
// modifications applied in priority order, then limits, visibility, cost and the
// strict clamp.
#include <vector>

#include "script/script_runner.h"
#include "text/number_text.h"
#include "workspace/breakdown.h"
#include "workspace/chassis_kind.h"
#include "workspace/design_editor.h"
#include "workspace/field_numbers.h"

namespace velk {
namespace {

// A script that changes the Drone box recalculates inside the recalculation; a chain
// of such changes must end before the stack does.
constexpr int kMaxRecalcDepth = 16;

class DepthGuard {
 public:
  explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
  ~DepthGuard() { --depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  int& depth_;
};

std::string FuelUnit(const std::string& engine) {
  if (engine == "Methane") return "bars";
  if (engine == "Electric") return "PF";
  if (engine == "Sail") return "";
  return "liters";
}

}  // namespace

void DesignEditor::RecordBreakdown(BreakdownRecorder* recorder) {
  if (recorder) recorder->Attach(window_);
  else window_.SetTextListener(nullptr);
  breakdown = recorder;
}

void DesignEditor::Recalc() {
  if (SuppressRecalc) return;
  DepthGuard depth(recalc_depth);
  if (recalc_depth > kMaxRecalcDepth) {
    throw NestingFailure("Recalculations are nested more than " + std::to_string(kMaxRecalcDepth) +
                           " deep: a script keeps changing the vehicle's kind");
  }
  WindowModel& w = window_;
  auto set = [&](Control& field, const std::string& text) { w.SetText(field, text); };
  auto number = [](int value) { return std::to_string(value); };
  // A recalculation set off inside another starts its fields again from their bases.
  if (breakdown && recalc_depth == 1) breakdown->Begin();
  RecordingAs recording(breakdown, StepSource::Base);

  // Phase A: each step stands alone.
  // The records as the design's scripts left them.
  if (ChassisPtr* chassis = catalogue.ChassisCatalogue.Find(controls_.ChassisList.SelectedText())) {
    CurrentChassis = edits_.Chassis().Current(*chassis);
  }
  if (CurrentChassis) {
    if (const EnginePtr* engine = CurrentChassis->EngineC.Find(controls_.EngineList.SelectedText())) {
      CurrentEngine = edits_.Engines().Current(*engine);
    }
  }
  ClearVariables(script_state);
  // The records are held here, so that a script that reloads the catalogue cannot take
  // them away in the middle.
  const ChassisPtr chassis = CurrentChassis;
  const EnginePtr engine = CurrentEngine;
  if (chassis) {
    const ChassisClass& c = *chassis;
    set(controls_.Handling, number(c.Handling));
    set(controls_.OffRoad, number(c.OffRoad));
    set(controls_.Body, number(c.Body));
    set(controls_.Armour, number(c.Armour));
    set(controls_.CF, number(c.CF));
    set(controls_.CFMax, number(c.CFMax));
    set(controls_.CFUsed, "0");
    set(controls_.Autonav, number(c.Autonav));
    set(controls_.Pilot, number(c.Pilot));
    set(controls_.Sensor, number(c.Sensor));
    if (controls_.Seating.text.empty() || SeatingOverride.empty()) set(controls_.Seating, c.Seating);
    if (controls_.Entry.text.empty() || EntryOverride.empty()) set(controls_.Entry, c.Entry);
    set(controls_.SetupTime, number(c.SetupTime));
    set(controls_.TOL, c.TOL);
    set(controls_.Cost, number(c.Cost));
  }
  if (engine) {
    const EngineClass& e = *engine;
    set(controls_.Speed, number(e.Speed));
    set(controls_.SpeedMax, number(e.SpeedMax));
    set(controls_.Accel, number(e.Accel));
    set(controls_.AccelMax, number(e.AccelMax));
    set(controls_.Load, number(e.Load));
    set(controls_.LoadMax, number(e.LoadMax));
    set(controls_.LoadUsed, "0");
    set(controls_.Sig, number(e.Sig));
    set(controls_.Economy, FormatSingle(e.Economy));
    set(controls_.EconomyMax, FormatSingle(e.EconomyMax));
    set(controls_.Fuel, number(e.Fuel));
    if (auto cost = FieldNumberIfAny(controls_.Cost)) set(controls_.Cost, FormatNumber(*cost + e.Cost));
  }
  if (chassis) {
    // The kind's markup is a step from the markup of no kind.
    const ChassisKind kind = KindOfChassis(chassis->ChassisType);
    if (breakdown) {
      breakdown->StartFrom(controls_.Markup, "1");
      breakdown->SetSource(StepSource::Kind, nullptr, static_cast<std::uint8_t>(kind));
    }
    // In the user's separator, so that the cost reads it as the number it is.
    set(controls_.Markup, LocalNumberText(KindMarkup(kind)));
    if (breakdown) breakdown->Settle(controls_.Markup);
  }
  w.SetCheck(controls_.Security, 0);
  w.SetCheck(controls_.Military, 0);

  // Phase B: the first failure ends the recalculation.
  try {
    ApplyModifications();
    ShowSelectedModification();
    ShowVisibility();
    ShowLimitColours();
    BaseMarkup = controls_.Markup.text;
    Recalc_Cost();
    if (breakdown) breakdown->SetSource(StepSource::Round);
    set(controls_.Speed, number(FieldInt16(controls_.Speed)));
    Recalc_Strict();
  } catch (const NestingFailure& failure) {
    // A descent too deep unwinds to the outermost recalculation, which reports it once.
    if (recalc_depth > 1) throw;
    dialogs_.Message(std::string("Error in expression\n") + failure.what());
  } catch (const std::exception& failure) {
    dialogs_.Message(std::string("Error in expression\n") + failure.what());
  }
}

void DesignEditor::ApplyModifications() {
  // A copy, so that the scripts' reactions cannot change the list being walked.
  std::vector<ModPtr> chosen;
  chosen.reserve(static_cast<std::size_t>(ChosenMods.Count()));
  for (const auto& entry : ChosenMods) chosen.push_back(entry.item);

  Control& label = controls_.LevelLabel;
  Control& level = controls_.Level;
  Control& markup = controls_.Markup;
  std::size_t applied = 0;
  // The pass number is a 16-bit integer: counting past 32767 fails, also after a last
  // pass at 32767 itself.
  for (int pass = 1; applied != chosen.size(); ++pass) {
    for (const ModPtr& mod : chosen) {
      if (mod->Priority != pass) continue;
      ++applied;
      const RecordingAs recording(breakdown, StepSource::Mod, mod);
      window_.SetCaption(label, mod->Label);
      window_.SetText(level, std::to_string(LevelOf(*mod)));
      window_.SetText(markup, FormatNumber(static_cast<double>(mod->Markup) * FieldNumber(markup)));
      RunScript(script_context_, mod->expr);
    }
    if (pass == 32767) throw StepFailure("Overflow: the priority pass went past 32767");
  }
}

void DesignEditor::ShowSelectedModification() {
  Control& mods = controls_.Mods;
  Control& level = controls_.Level;
  ShowLevelFor(mods.selected >= 0);
  if (mods.selected < 0) return;
  const ModPtr* found = ChosenMods.Find(mods.SelectedText());
  if (!found) throw StepFailure("The chosen modification " + mods.SelectedText() + " is missing");
  const ModPtr mod = *found;
  // What the limit's script changes is the modification's doing.
  const RecordingAs recording(breakdown, StepSource::Mod, mod);
  window_.SetCaption(controls_.LevelLabel, mod->Label);
  window_.SetText(level, std::to_string(LevelOf(*mod)));
  const bool met = LimitMet(RunScript(script_context_, mod->limit));
  window_.SetWarning(level, !met);
}

// The level belongs to the chosen modification selected: with none, the box shows no
// modification's caption or level, and nothing can change it.
void DesignEditor::ShowLevelFor(bool selected) {
  for (Control* control : {&controls_.LevelUp, &controls_.Level, &controls_.LevelDown}) {
    window_.SetEnabled(*control, selected);
  }
  if (selected) return;
  window_.SetCaption(controls_.LevelLabel, "Level");
  window_.SetText(controls_.Level, "0");
  window_.SetWarning(controls_.Level, false);
}

void DesignEditor::ShowVisibility() {
  const std::string& tol = controls_.TOL.text;
  const bool tol_shown = !(tol == "N" || tol == "NA" || tol == "N/A");
  window_.SetVisible(controls_.TOL, tol_shown);
  window_.SetVisible(controls_.TOLLabel, tol_shown);

  for (auto [field, label] : {std::pair{&controls_.Pilot, &controls_.PilotLabel},
                              std::pair{&controls_.Autonav, &controls_.AutonavLabel}}) {
    const bool shown = FieldNumber(*field) != -1;
    window_.SetVisible(*field, shown);
    window_.SetVisible(*label, shown);
  }
  window_.SetCaption(controls_.FuelTypeLabel, FuelUnit(controls_.Engine.text));
}

void DesignEditor::ShowLimitColours() {
  for (const LimitFields& field : controls_.limits) {
    const float limit_number = static_cast<float>(FieldNumber(field.limit));
    const float value_number = static_cast<float>(FieldNumber(field.value));
    window_.SetWarning(field.value, limit_number < value_number);
  }
}

void DesignEditor::Recalc_Strict() {
  WindowModel& w = window_;
  if (breakdown) breakdown->SetSource(StepSource::Strict);
  if (controls_.Snap.check_state == 1) {
    EditorControls& f = controls_;
    for (auto [value, limit] : {std::pair{&f.Speed, &f.SpeedMax}, std::pair{&f.Accel, &f.AccelMax},
                                std::pair{&f.Economy, &f.EconomyMax}, std::pair{&f.Load, &f.LoadMax},
                                std::pair{&f.CF, &f.CFMax}}) {
      if (FieldNumber(*limit) < FieldNumber(*value)) w.SetText(*value, limit->text);
    }
    for (Control* field : {&f.Body, &f.Armour, &f.Handling, &f.OffRoad}) {
      w.SetText(*field, std::to_string(FieldInt16(*field)));
    }
  }
  // A Left column starts from its value field, and the step takes away what is used.
  if (breakdown) {
    breakdown->StartFrom(controls_.CFLeft, controls_.CF.text);
    breakdown->StartFrom(controls_.LoadLeft, controls_.Load.text);
    breakdown->SetSource(StepSource::Left);
  }
  w.SetText(controls_.CFLeft, FormatNumber(FieldNumber(controls_.CF) - FieldNumber(controls_.CFUsed)));
  w.SetText(controls_.LoadLeft, FormatNumber(FieldNumber(controls_.Load) - FieldNumber(controls_.LoadUsed)));
  if (breakdown) {
    breakdown->Settle(controls_.CFLeft);
    breakdown->Settle(controls_.LoadLeft);
  }
}

}  // namespace velk

// The recalculation: every value of the vehicle rebuilt from the catalogue, the chosen
// modifications applied in priority order, then limits, visibility, cost and the
// strict clamp.
#include <vector>

#include "script/script_runner.h"
#include "text/number_text.h"
#include "workspace/breakdown.h"
#include "workspace/design_editor.h"
#include "workspace/field_numbers.h"
#include "workspace/value_fields.h"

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

// In the user's separator, so that the cost reads it as the number it is.
std::string MarkupForChassisType(int16_t type) {
  if (type == 17) return LocalNumberText("0.5");
  if (type & 1) return "1";
  if (type & 2) return "1";
  if (type & 4) return LocalNumberText("2.5");
  if (type & 8) return LocalNumberText("2.5");
  return "1";
}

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
  auto set = [&](std::string_view field, const std::string& text) { w.SetText(Field(field), text); };
  auto number = [](int value) { return std::to_string(value); };
  // A recalculation set off inside another starts its fields again from their bases.
  if (breakdown && recalc_depth == 1) breakdown->Begin();
  RecordingAs recording(breakdown, StepSource::Base);

  // Phase A: each step stands alone.
  if (ChassisPtr* chassis = catalogue.ChassisCatalogue.Find(Field("ChassisList").SelectedText())) {
    CurrentChassis = *chassis;
  }
  if (CurrentChassis) {
    if (EnginePtr* engine = CurrentChassis->EngineC.Find(Field("EngineList").SelectedText())) {
      CurrentEngine = *engine;
    }
  }
  ClearVariables(script_state);
  // The records are held here, so that a script that reloads the catalogue cannot take
  // them away in the middle.
  const ChassisPtr chassis = CurrentChassis;
  const EnginePtr engine = CurrentEngine;
  if (chassis) {
    const ChassisClass& c = *chassis;
    set("Handling", number(c.Handling));
    set("OffRoad", number(c.OffRoad));
    set("Body", number(c.Body));
    set("Armour", number(c.Armour));
    set("CF", number(c.CF));
    set("CFMax", number(c.CFMax));
    set("CFUsed", "0");
    set("Autonav", number(c.Autonav));
    set("Pilot", number(c.Pilot));
    set("Sensor", number(c.Sensor));
    if (Field("Seating").text.empty() || SeatingOverride.empty()) set("Seating", c.Seating);
    if (Field("Entry").text.empty() || EntryOverride.empty()) set("Entry", c.Entry);
    set("SetupTime", number(c.SetupTime));
    set("TOL", c.TOL);
    set("Cost", number(c.Cost));
  }
  if (engine) {
    const EngineClass& e = *engine;
    set("Speed", number(e.Speed));
    set("SpeedMax", number(e.SpeedMax));
    set("Accel", number(e.Accel));
    set("AccelMax", number(e.AccelMax));
    set("Load", number(e.Load));
    set("LoadMax", number(e.LoadMax));
    set("LoadUsed", "0");
    set("Sig", number(e.Sig));
    set("Economy", FormatSingle(e.Economy));
    set("EconomyMax", FormatSingle(e.EconomyMax));
    set("Fuel", number(e.Fuel));
    if (auto cost = FieldNumberIfAny(Field("Cost"))) set("Cost", FormatNumber(*cost + e.Cost));
  }
  if (chassis) {
    // The kind's markup is a step from the markup of no kind.
    if (breakdown) {
      breakdown->StartFrom(Field("Markup"), "1");
      breakdown->SetSource(StepSource::Kind);
    }
    set("Markup", MarkupForChassisType(chassis->ChassisType));
    if (breakdown) breakdown->Settle(Field("Markup"));
  }
  w.SetCheck(Field("Security"), 0);
  w.SetCheck(Field("Military"), 0);

  // Phase B: the first failure ends the recalculation.
  try {
    ApplyModifications();
    ShowSelectedModification();
    ShowVisibility();
    ShowLimitColours();
    BaseMarkup = Field("Markup").text;
    Recalc_Cost();
    if (breakdown) breakdown->SetSource(StepSource::Round);
    set("Speed", number(FieldInt16(Field("Speed"))));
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

  Control& label = Field("LevelLabel");
  Control& level = Field("Level");
  Control& markup = Field("Markup");
  std::size_t applied = 0;
  // The pass number is a 16-bit integer: counting past 32767 fails, also after a last
  // pass at 32767 itself.
  for (int pass = 1; applied != chosen.size(); ++pass) {
    for (const ModPtr& mod : chosen) {
      if (mod->Priority != pass) continue;
      ++applied;
      const RecordingAs recording(breakdown, StepSource::Mod, mod->ModName);
      window_.SetCaption(label, mod->Label);
      window_.SetText(level, std::to_string(mod->Level));
      window_.SetText(markup, FormatNumber(static_cast<double>(mod->Markup) * FieldNumber(markup)));
      RunScript(script_context_, mod->expr);
    }
    if (pass == 32767) throw StepFailure("Overflow: the priority pass went past 32767");
  }
}

void DesignEditor::ShowSelectedModification() {
  Control& mods = Field("Mods");
  Control& level = Field("Level");
  if (mods.selected < 0) {
    window_.SetText(level, "0");
    return;
  }
  const ModPtr* found = ChosenMods.Find(mods.SelectedText());
  if (!found) throw StepFailure("The chosen modification " + mods.SelectedText() + " is missing");
  const ModPtr mod = *found;
  // What the limit's script changes is the modification's doing.
  const RecordingAs recording(breakdown, StepSource::Mod, mod->ModName);
  window_.SetCaption(Field("LevelLabel"), mod->Label);
  window_.SetText(level, std::to_string(mod->Level));
  const bool met = LimitMet(RunScript(script_context_, mod->limit));
  window_.SetWarning(level, !met);
}

void DesignEditor::ShowVisibility() {
  const std::string& tol = Field("TOL").text;
  const bool tol_shown = !(tol == "N" || tol == "NA" || tol == "N/A");
  window_.SetVisible(Field("TOL"), tol_shown);
  window_.SetVisible(Field("TOLLabel"), tol_shown);

  for (auto [field, label] : {std::pair{"Pilot", "PilotLabel"}, std::pair{"Autonav", "AutonavLabel"}}) {
    const bool shown = FieldNumber(Field(field)) != -1;
    window_.SetVisible(Field(field), shown);
    window_.SetVisible(Field(label), shown);
  }
  window_.SetCaption(Field("FuelTypeLabel"), FuelUnit(Field("Engine").text));
}

void DesignEditor::ShowLimitColours() {
  for (auto [value, limit] : kFieldLimits) {
    const float limit_number = static_cast<float>(FieldNumber(Field(limit)));
    const float value_number = static_cast<float>(FieldNumber(Field(value)));
    window_.SetWarning(Field(value), limit_number < value_number);
  }
}

void DesignEditor::Recalc_Strict() {
  WindowModel& w = window_;
  if (breakdown) breakdown->SetSource(StepSource::Strict);
  if (Field("Snap").check_state == 1) {
    for (auto [value, limit] :
         {std::pair{"Speed", "SpeedMax"}, std::pair{"Accel", "AccelMax"}, std::pair{"Economy", "EconomyMax"},
          std::pair{"Load", "LoadMax"}, std::pair{"CF", "CFMax"}}) {
      if (FieldNumber(Field(limit)) < FieldNumber(Field(value))) w.SetText(Field(value), Field(limit).text);
    }
    for (const char* field : {"Body", "Armour", "Handling", "OffRoad"}) {
      w.SetText(Field(field), std::to_string(FieldInt16(Field(field))));
    }
  }
  // A Left column starts from its value field, and the step takes away what is used.
  if (breakdown) {
    breakdown->StartFrom(Field("CFLeft"), Field("CF").text);
    breakdown->StartFrom(Field("LoadLeft"), Field("Load").text);
    breakdown->SetSource(StepSource::Left);
  }
  w.SetText(Field("CFLeft"), FormatNumber(FieldNumber(Field("CF")) - FieldNumber(Field("CFUsed"))));
  w.SetText(Field("LoadLeft"), FormatNumber(FieldNumber(Field("Load")) - FieldNumber(Field("LoadUsed"))));
  if (breakdown) {
    breakdown->Settle(Field("CFLeft"));
    breakdown->Settle(Field("LoadLeft"));
  }
}

}  // namespace velk

// The design's cost: the markup with its multipliers, the suggested cost and the
// rounded design point cost, and the multiplier controls that change them.
#include <cmath>
#include <optional>

#include "text/number_text.h"
#include "workspace/breakdown.h"
#include "workspace/design_editor.h"
#include "workspace/field_numbers.h"

namespace velk {
namespace {

// The markup is read in single precision and then, in the additive steps and the
// suggested cost, widened to double; the mixture is what gives a drone's 0.1 markup
// its suggested cost of 100.000001490116 for 10 points.
std::optional<float> Single(const Control& field) {
  auto number = FieldNumberIfAny(field);
  if (!number) return std::nullopt;
  return static_cast<float>(*number);
}

bool Checked(const Control& box) { return box.check_state == 1; }

// The multipliers' places in the table; the ambulance, the first, has no factor.
enum MultiplierPlace : std::size_t { kAmbulance, kSpecialized, kUnusual, kLuxury, kRestricted };

}  // namespace

void DesignEditor::Recalc_Cost() {
  WindowModel& w = window_;
  const auto& multipliers = controls_.multipliers;
  Control& markup = controls_.Markup;
  Control& special = *multipliers[kRestricted].factor;
  // Each step stands alone: a step whose inputs are not numbers is passed over.
  auto set_single = [&](float value) { w.SetText(markup, FormatSingle(value)); };
  auto set_double = [&](double value) { w.SetText(markup, FormatNumber(value)); };
  // A cost recalculated on its own makes its steps again from the markup before them.
  if (breakdown) {
    breakdown->DropLastSteps(
        markup, {StepSource::Multiplier, StepSource::Drone, StepSource::Military, StepSource::Security});
  }
  // Each factor is a step of its own, named by what gives it.
  auto recording_multiplier = [this](MultiplierPlace place) {
    return RecordingAs(breakdown, StepSource::Multiplier, nullptr, static_cast<std::uint8_t>(place));
  };

  // Going back to the markup before the multipliers makes no step, their steps being
  // dropped; only the base source would start the markup's steps again from it.
  const RecordingAs costs(breakdown, StepSource::Multiplier);
  w.SetText(markup, BaseMarkup);
  if (Checked(multipliers[kAmbulance].check_box)) {
    const RecordingAs ambulance = recording_multiplier(kAmbulance);
    if (auto m = Single(markup)) set_single(*m + 1.0f);
  }
  for (MultiplierPlace place : {kSpecialized, kUnusual}) {
    const MultiplierFields& additive = multipliers[place];
    if (!Checked(additive.check_box)) continue;
    const RecordingAs adding = recording_multiplier(place);
    auto factor = FieldNumberIfAny(*additive.factor);
    auto m = Single(markup);
    if (factor && m) set_double(*factor + static_cast<double>(*m));
  }
  if (Checked(controls_.Drone)) {
    const RecordingAs drone(breakdown, StepSource::Drone);
    if (auto m = Single(markup)) set_single(*m / 10.0f);
  }
  if (Checked(multipliers[kLuxury].check_box)) {
    const RecordingAs luxury = recording_multiplier(kLuxury);
    auto factor = Single(*multipliers[kLuxury].factor);
    auto m = Single(markup);
    if (factor && m) set_single(*factor * *m);
  }

  // A military vehicle's restricted factor is never below 3, and 4 unless a Restricted
  // factor of 3 or more is set (a factor that holds no number sets none); a security
  // vehicle's is 2.5 unless one is set.
  const bool restricted = Checked(multipliers[kRestricted].check_box);
  if (auto m = Single(markup)) {
    auto factor = Single(special);
    auto factor_double = FieldNumberIfAny(special);
    if (Checked(controls_.Military)) {
      const bool own_factor = restricted && factor_double && *factor_double >= 3;
      const RecordingAs military(breakdown, StepSource::Military, nullptr, own_factor ? 1 : 0);
      set_single(own_factor ? *factor * *m : *m * 4.0f);
    } else if (Checked(controls_.Security)) {
      const RecordingAs security(breakdown, StepSource::Security, nullptr, restricted ? 1 : 0);
      if (restricted) {
        if (factor) set_single(*factor * *m);
      } else {
        set_double(static_cast<double>(*m) * 2.5);
      }
    } else if (restricted && factor) {
      const RecordingAs restricted_factor = recording_multiplier(kRestricted);
      set_single(*factor * *m);
    }
  }

  if (auto cost = FieldNumberIfAny(controls_.Cost)) {
    const double rounded_cost = std::trunc(*cost + 0.5);
    if (auto m = Single(markup)) {
      // The suggested cost is computed whole from the markup and the cost, each with its steps.
      const RecordingAs computed(breakdown, StepSource::Base);
      w.SetText(controls_.CostY, FormatNumber(static_cast<double>(*m) * rounded_cost * 100));
    }
    if (breakdown) breakdown->SetSource(StepSource::Round);
    w.SetText(controls_.Cost, FormatNumber(rounded_cost));
  }
}

void DesignEditor::ConnectCostHandlers() {
  for (const MultiplierFields& multiplier : controls_.multipliers) {
    if (!multiplier.factor) continue;  // the ambulance only recalculates
    multiplier.check_box.on_change = [this, &multiplier] {
      const bool checked = Checked(multiplier.check_box);
      window_.SetEnabled(*multiplier.factor, checked);
      window_.SetEnabled(*multiplier.bar, checked);
      Recalc_Cost();
    };
    multiplier.bar->on_change = [this, &multiplier] {
      const double factor = multiplier.bar->scroll_value / 100.0;
      window_.SetText(*multiplier.factor, FormatNumber(factor));
      if (&multiplier == &controls_.multipliers[kRestricted]) {
        const bool military = FieldNumberIfAny(*multiplier.factor).value_or(0) >= 3;
        window_.SetCaption(multiplier.check_box, military ? "Restricted (Military)" : "Restricted (Security)");
      }
      Recalc_Cost();
    };
  }
}

}  // namespace velk

#include "workspace/breakdown.h"

#include <algorithm>
#include <optional>

#include "catalogue/keyed_collection.h"
#include "text/number_text.h"
#include "workspace/value_fields.h"

namespace velk {

BreakdownRecorder::BreakdownRecorder() {
  for (const ShownField& shown : kShownFields) fields_.push_back({shown.name, {}, {}, &texts_});
}

void BreakdownRecorder::Attach(WindowModel& window) {
  controls_.clear();
  for (std::size_t slot = 0; slot < fields_.size(); ++slot) {
    Control& control = window.Get(fields_[slot].field);
    control.followed = static_cast<int>(slot);
    controls_.push_back(&control);
  }
  window.SetTextListener(this);
}

void BreakdownRecorder::Begin() {
  mod_count_ = 0;
  texts_.clear();
  for (std::size_t slot = 0; slot < controls_.size(); ++slot) {
    fields_[slot].base = controls_[slot]->text;
    fields_[slot].steps.clear();
  }
}

void BreakdownRecorder::SetSource(StepSource source, std::string_view mod) {
  source_ = source;
  if (source != StepSource::Mod) return;
  if (mod_count_ == mods_.size()) mods_.emplace_back();
  // The same design recalculated names the same modifications in the same order, and
  // comparing costs less than copying.
  if (mods_[mod_count_] != mod) mods_[mod_count_].assign(mod);
  mod_ = static_cast<std::uint32_t>(mod_count_++);
}

std::string_view BreakdownRecorder::ModOf(const BreakdownStep& step) const {
  if (step.source != StepSource::Mod || step.mod >= mod_count_) return {};
  return mods_[step.mod];
}

std::string BreakdownRecorder::SourceText(const BreakdownStep& step) const {
  switch (step.source) {
    case StepSource::Base:
      return "base";
    case StepSource::Kind:
      return "kind";
    case StepSource::Mod:
      return "mod:" + std::string(ModOf(step));
    case StepSource::Drone:
      return "drone";
    case StepSource::Multipliers:
      return "multipliers";
    case StepSource::Round:
      return "round";
    case StepSource::Strict:
      return "strict";
    case StepSource::Left:
      return "left";
  }
  return {};
}

const FieldBreakdown* BreakdownRecorder::Find(std::string_view field) const {
  for (const FieldBreakdown& found : fields_) {
    if (EqualFolded(found.field, field)) return &found;
  }
  return nullptr;
}

FieldBreakdown* BreakdownRecorder::Following(const Control& control) {
  const auto slot = static_cast<std::size_t>(control.followed);
  return slot < controls_.size() && controls_[slot] == &control ? &fields_[slot] : nullptr;
}

void BreakdownRecorder::StartFrom(const Control& field, std::string_view base) {
  if (FieldBreakdown* found = Following(field)) {
    found->base = base;
    found->steps.clear();
  }
}

void BreakdownRecorder::Settle(const Control& field) {
  if (FieldBreakdown* found = Following(field); found && found->Last() != field.text) TextSetting(field, field.text);
}

void BreakdownRecorder::DropLastSteps(const Control& field, std::initializer_list<StepSource> sources) {
  FieldBreakdown* found = Following(field);
  if (!found) return;
  while (!found->steps.empty() &&
         std::find(sources.begin(), sources.end(), found->steps.back().source) != sources.end()) {
    found->steps.pop_back();
  }
}

std::uint32_t BreakdownRecorder::Keep(std::string_view text) {
  const auto offset = static_cast<std::uint32_t>(texts_.size());
  texts_.append(text);
  return offset;
}

void BreakdownRecorder::TextSetting(const Control& control, std::string_view text) {
  FieldBreakdown* followed = Following(control);
  if (!followed) return;
  FieldBreakdown& field = *followed;
  if (source_ == StepSource::Base) {
    field.base = text;
    field.steps.clear();
    return;
  }
  if (!field.steps.empty() && field.steps.back().source == source_ &&
      (source_ != StepSource::Mod || field.steps.back().mod == mod_)) {
    if (text == field.Before(field.steps.size() - 1)) {
      field.steps.pop_back();
    } else {
      field.steps.back().after_offset = Keep(text);
      field.steps.back().after_size = static_cast<std::uint32_t>(text.size());
    }
    return;
  }
  if (field.Last() == text) return;
  field.steps.push_back({source_, mod_, Keep(text), static_cast<std::uint32_t>(text.size())});
}

namespace {

// What made a step, as the tooltip names it.
std::string StepName(const BreakdownRecorder& recorder, const BreakdownStep& step) {
  switch (step.source) {
    case StepSource::Mod:
      return std::string(recorder.ModOf(step));
    case StepSource::Kind:
      return "vehicle kind";
    case StepSource::Drone:
      return "drone tenth";
    case StepSource::Round:
      return "rounding";
    case StepSource::Strict:
      return "Strict Values";
    case StepSource::Left:
      return "used";
    default:
      return recorder.SourceText(step);
  }
}

// Each step as its change and what made it: "+60 Armoured Turret Ring".
std::vector<std::string> StepTexts(const BreakdownRecorder& recorder, const FieldBreakdown& field) {
  std::vector<std::string> texts;
  const bool factors = field.field == "Markup";
  for (std::size_t i = 0; i < field.steps.size(); ++i) {
    const std::optional<double> before = ParseNumber(field.Before(i));
    const std::optional<double> after = ParseNumber(field.After(i));
    std::string text;
    if (!before || !after || (factors && *before == 0)) {
      text = "→ " + std::string(field.After(i));
    } else if (factors) {
      text = "×" + FormatNumber(*after / *before);
    } else {
      const double change = *after - *before;
      text = (change >= 0 ? "+" : "") + FormatNumber(change);
    }
    texts.push_back(text + " " + StepName(recorder, field.steps[i]));
  }
  return texts;
}

}  // namespace

std::string DescribeSteps(const BreakdownRecorder& recorder, const FieldBreakdown& field) {
  std::string text = std::string(FieldCaption(field.field)) + " " + std::string(field.Last()) + ": " + field.base + " base";
  for (const std::string& step : StepTexts(recorder, field)) text += ", " + step;
  return text;
}

std::string CostBreakdownText(const BreakdownRecorder& recorder) {
  const FieldBreakdown* cost = recorder.Find("Cost");
  const FieldBreakdown* markup = recorder.Find("Markup");
  const FieldBreakdown* suggested = recorder.Find("CostY");
  std::string text;
  auto lay_out = [&](const char* heading, const FieldBreakdown& field, const char* base) {
    text += std::string(heading) + " " + std::string(field.Last()) + "\n  " + field.base + " " + base + "\n";
    for (const std::string& step : StepTexts(recorder, field)) text += "  " + step + "\n";
  };
  lay_out("Design point cost", *cost, "from the chassis and engine");
  lay_out("Markup", *markup, "before the vehicle kind");
  text += "Suggested cost " + std::string(suggested->Last()) + " = markup " + std::string(markup->Last()) +
          " × design point cost " + std::string(cost->Last()) + " × 100\n";
  return text;
}

RecordingAs::RecordingAs(BreakdownRecorder* recorder, StepSource source, std::string_view mod)
    : recorder_(recorder) {
  if (!recorder_) return;
  source_ = recorder_->source_;
  mod_ = recorder_->mod_;
  recorder_->SetSource(source, mod);
}

RecordingAs::~RecordingAs() {
  if (!recorder_) return;
  recorder_->source_ = source_;
  recorder_->mod_ = mod_;
}

}  // namespace velk

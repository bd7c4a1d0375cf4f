/*
 * Records, while a window's values are recalculated, which source changed each followed field from
 * what to what, and turns these steps into text. Attach ties the fields to a window's controls,
 * Begin clears the record before a run, and RecordingAs names the current source for its scope.
 * Each text about to be set then arrives in TextSetting, which adds it to the field's steps under
 * that source, while CheckSetting remembers which modification ticked a flag. The texts stand in
 * one shared buffer, and the steps point into it by offset. The free functions only read the
 * record.
 */
#include "workspace/breakdown.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>

#include "catalogue/keyed_collection.h"
#include "text/number_text.h"
#include "text/windows1252.h"
#include "workspace/chassis_kind.h"
#include "workspace/multipliers.h"
#include "workspace/value_fields.h"

namespace velk {

namespace {

// The flags whose setter the recorder follows, in the order of its set_by_.
constexpr std::string_view kFlags[] = {"Military", "Security"};

}  // namespace

BreakdownRecorder::BreakdownRecorder() {
  for (const ShownField& shown : kShownFields) fields_.emplace_back(shown.name, &texts_);
}

BreakdownRecorder::BreakdownRecorder(std::initializer_list<std::string_view> fields) {
  for (const ShownField& shown : kShownFields) {
    if (std::find(fields.begin(), fields.end(), shown.name) != fields.end())
      fields_.emplace_back(shown.name, &texts_);
  }
}

void BreakdownRecorder::Attach(WindowModel& window) {
  controls_.clear();
  for (std::size_t slot = 0; slot < fields_.size(); ++slot) {
    Control& control = window.Get(fields_[slot].field);
    // The slot is the index into controls_, the fields first and the flags after them: with 3
    // fields Military gets 3 and Security 4. CheckSetting counts on this order.
    control.followed = static_cast<int>(slot);
    controls_.push_back(&control);
    fields_[slot].control_ = &control;
    fields_[slot].base_given_ = false;
  }
  for (std::string_view flag : kFlags) {
    Control& box = window.Get(flag);
    box.followed = static_cast<int>(controls_.size());
    controls_.push_back(&box);
  }
  window.SetTextListener(this);
}

void BreakdownRecorder::Begin() {
  // The modifications stay in mods_ and only the count goes back, so that SetSource can reuse
  // their places. The steps have to go together with texts_, since their offsets point into it.
  mod_count_ = 0;
  for (std::uint32_t& set_by : set_by_) set_by = kNoMod;
  texts_.clear();
  for (FieldBreakdown& field : fields_) {
    field.base_given_ = false;
    field.steps.clear();
  }
}

// A flag's step is charged to the modification that set the flag, if one did. Each call for a
// modification takes the next place in mods_, even if the same one was named before. The other
// sources leave mod_ as it was; ModOf and SetBy check the source before they use it.
void BreakdownRecorder::SetSource(StepSource source, const ModPtr& mod, std::uint8_t detail) {
  source_ = source;
  detail_ = detail;
  if (source == StepSource::Military || source == StepSource::Security) {
    mod_ = set_by_[source == StepSource::Military ? 0 : 1];
    return;
  }
  if (source != StepSource::Mod) return;
  if (mod_count_ == mods_.size()) mods_.emplace_back();
  if (mods_[mod_count_] != mod) mods_[mod_count_] = mod;
  mod_ = static_cast<std::uint32_t>(mod_count_++);
}

std::string_view BreakdownRecorder::ModOf(const BreakdownStep& step) const {
  if (step.source != StepSource::Mod || step.mod >= mod_count_) return {};
  return ModNamed(step.mod);
}

std::string_view BreakdownRecorder::SetBy(const BreakdownStep& step) const {
  const bool flag = step.source == StepSource::Military || step.source == StepSource::Security;
  if (!flag || step.mod >= mod_count_) return {};
  return ModNamed(step.mod);
}

// A terse form in the encoding of the files, such as "mod:Turret" or "military:Turret"; the setter
// is left out where none is known. StepName gives the readable form in UTF-8.
std::string BreakdownRecorder::SourceText(const BreakdownStep& step) const {
  const std::string set_by = SetBy(step).empty() ? "" : ":" + std::string(SetBy(step));
  switch (step.source) {
    case StepSource::Base:
      return "base";
    case StepSource::Kind:
      return "kind:" + std::string(KindName(static_cast<ChassisKind>(step.detail)));
    case StepSource::Mod:
      return "mod:" + std::string(ModOf(step));
    case StepSource::Drone:
      return "drone";
    case StepSource::Multiplier:
      return "multiplier:" + std::string(kMultiplierControls[step.detail % kMultiplierCount].label);
    case StepSource::Military:
      return "military" + set_by;
    case StepSource::Security:
      return "security" + set_by;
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

// The number alone does not prove that a control belongs to this recorder, so its address is
// compared too. A negative number turns into a huge slot and fails the first test, as does a
// flag's slot, which lies past the fields.
FieldBreakdown* BreakdownRecorder::Following(const Control& control) {
  const auto slot = static_cast<std::size_t>(control.followed);
  return slot < fields_.size() && slot < controls_.size() && controls_[slot] == &control ? &fields_[slot]
                                                                                         : nullptr;
}

void BreakdownRecorder::StartFrom(const Control& field, std::string_view base) {
  if (FieldBreakdown* found = Following(field)) {
    found->base_ = base;
    found->base_given_ = true;
    found->steps.clear();
  }
}

// Makes the record end at the text the control shows now: where the two differ, that text becomes
// a step of the current source, or the new base when the source is Base.
void BreakdownRecorder::Settle(const Control& field) {
  if (FieldBreakdown* found = Following(field); found && found->Last() != field.text) TextSetting(field, field.text);
}

void BreakdownRecorder::DropLastSteps(const Control& field, std::initializer_list<StepSource> sources) {
  FieldBreakdown* found = Following(field);
  if (!found) return;
  // Only the end of the record is cut, back to the last step of another source: with Round and
  // Strict given, the steps Round, Mod, Strict lose Strict and keep Round.
  while (!found->steps.empty() &&
         std::find(sources.begin(), sources.end(), found->steps.back().source) != sources.end()) {
    found->steps.pop_back();
  }
}

// Steps hold offsets because appending may move the buffer, which would leave views into it
// dangling. A text that a later one replaces stays in the buffer until Begin.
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
    field.base_ = text;
    field.base_given_ = true;
    field.steps.clear();
    return;
  }
  // The control still shows the text the field started from.
  if (!field.base_given_) {
    field.base_ = control.text;
    field.base_given_ = true;
  }
  // Settings in a row by one source make one step: 100 to 110 and then 120 is kept as 100 to 120,
  // and a return to 100 removes the step.
  if (!field.steps.empty() && field.steps.back().source == source_ && field.steps.back().detail == detail_ &&
      field.steps.back().mod == mod_) {
    if (text == field.Before(field.steps.size() - 1)) {
      field.steps.pop_back();
    } else {
      field.steps.back().after_offset = Keep(text);
      field.steps.back().after_size = static_cast<std::uint32_t>(text.size());
    }
    return;
  }
  if (field.Last() == text) return;
  field.steps.push_back({source_, detail_, mod_, Keep(text), static_cast<std::uint32_t>(text.size())});
}

void BreakdownRecorder::CheckSetting(const Control& control, int state) {
  for (std::size_t flag = 0; flag < std::size(kFlags); ++flag) {
    const std::size_t slot = fields_.size() + flag;
    if (slot >= controls_.size() || controls_[slot] != &control) continue;
    // A flag that the recalculation clears, or that anything but a script sets, has no setter.
    set_by_[flag] = state == 1 && source_ == StepSource::Mod ? mod_ : kNoMod;
  }
}

namespace {

// The factor of a military or security vehicle: the rule's own or the Restricted
// factor, and which modification set the flag.
std::string FlagCause(const BreakdownRecorder& recorder, const BreakdownStep& step) {
  std::string cause = step.source == StepSource::Military ? "military" : "security";
  if (step.detail == 1) cause += " at the Restricted factor";
  if (const std::string_view set_by = recorder.SetBy(step); !set_by.empty()) {
    cause += ", set by " + Utf8FromFileText(set_by);
  }
  return cause;
}

// What made a step, as the tooltip names it.
std::string StepName(const BreakdownRecorder& recorder, const BreakdownStep& step) {
  switch (step.source) {
    case StepSource::Mod:
      return Utf8FromFileText(recorder.ModOf(step));
    case StepSource::Kind:
      return std::string(KindName(static_cast<ChassisKind>(step.detail))) + " chassis";
    case StepSource::Drone:
      return "drone tenth";
    case StepSource::Multiplier:
      return std::string(kMultiplierControls[step.detail % kMultiplierCount].label);
    case StepSource::Military:
    case StepSource::Security:
      return FlagCause(recorder, step);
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

// A factor as the markup, a single-precision number, has it: "1.1" where the double
// reads "1.10000002384186".
std::string FactorText(double factor) {
  // Converting a double beyond the range of float is undefined, so such a factor is written as a
  // double.
  if (std::abs(factor) > std::numeric_limits<float>::max()) return FormatNumber(factor);
  return FormatSingle(static_cast<float>(factor));
}

// A sum of differences rounded to the digits its terms were shown with, which the
// subtraction in binary leaves a trace below: 100.6 - 100 is 0.6, not 0.599999999999994.
double RoundedTo(double sum, double largest_term, int digits) {
  if (sum == 0 || largest_term == 0 || !std::isfinite(largest_term)) return sum;
  // The unit is one in the last shown digit of the largest term: for 100.6 at 15 digits it is 10
  // to the power 2 - 14, and 0.599999999999994 becomes 0.6.
  const double unit = std::pow(10.0, std::floor(std::log10(std::abs(largest_term))) - (digits - 1));
  return std::round(sum / unit) * unit;
}

// The digits a change of a field is true to: those of the numbers the window shows, and
// one less than the markup's 7, a single-precision number each of whose texts was rounded
// ("10.11719" over "2.890625" is a factor of 3.5, not 3.500001).
constexpr int kShownDigits = 15;
constexpr int kMarkupDigits = 6;

// What one source's steps did to a field, all taken together: a number's steps add up
// to their difference, the markup's multiply to their factor ("×4"), and a field that
// any of them left without a number is told by the text it was left at.
class StepsChange {
 public:
  StepsChange(bool factors, int digits) : factors_(factors), digits_(digits), amount_(factors ? 1 : 0) {}

  void Add(std::string_view before, std::string_view after) {
    last_ = after;
    const std::optional<double> from = ParseNumber(before);
    const std::optional<double> to = ParseNumber(after);
    // One step without a number, or a factor from 0, makes the whole change a text: later steps do
    // not set numbers_ back, and Text shows where the last one ended.
    if (!from || !to || (factors_ && *from == 0)) {
      numbers_ = false;
    } else {
      // Only the steps added here count, whatever other sources did between them: 100 to 110 and
      // later 130 to 143 add up to 23, and two doublings of the markup multiply to 4.
      amount_ = factors_ ? amount_ * (*to / *from) : amount_ + (*to - *from);
      largest_ = std::max({largest_, std::abs(*from), std::abs(*to)});
    }
  }
  // Steps that undid each other.
  bool None() const { return numbers_ && (factors_ ? amount_ == 1 : Difference() == 0); }
  std::string Text() const {
    if (!numbers_) return "→ " + Utf8FromFileText(last_);
    // The factor is its own largest term here: 10.11719 / 2.890625 is about 3.50000086, and
    // rounding to 6 digits, a unit of 0.00001, makes it 3.5.
    if (factors_) return "×" + FactorText(RoundedTo(amount_, amount_, digits_));
    const double difference = Difference();
    return (difference >= 0 ? "+" : "") + FormatNumber(difference);
  }

 private:
  double Difference() const { return RoundedTo(amount_, largest_, digits_); }

  bool factors_;
  int digits_;
  double amount_;
  double largest_ = 0;  // the largest term of a difference
  bool numbers_ = true;
  std::string_view last_;
};

bool Factors(const FieldBreakdown& field) { return field.field == "Markup"; }
int Digits(const FieldBreakdown& field) { return Factors(field) ? kMarkupDigits : kShownDigits; }

// A multiplier that adds to the markup reads as its difference, every other step of the
// markup as its factor.
bool AddsToMarkup(const FieldBreakdown& field, const BreakdownStep& step) {
  return Factors(field) && step.source == StepSource::Multiplier &&
         kMultiplierControls[step.detail % kMultiplierCount].adds;
}

}  // namespace

std::vector<std::string> StepCauses(const BreakdownRecorder& recorder, const FieldBreakdown& field) {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < field.steps.size(); ++i) {
    // A fresh change for each step, so a source with two separate steps is told twice. A markup
    // raised from 2 to 2.5 reads "+0.5" for a multiplier that adds and "×1.25" for any other step.
    StepsChange change(Factors(field) && !AddsToMarkup(field, field.steps[i]), Digits(field));
    change.Add(field.Before(i), field.After(i));
    texts.push_back(change.Text() + " " + StepName(recorder, field.steps[i]));
  }
  return texts;
}

// A field other than the markup that Turret takes from 100 to 120 reads as its caption followed by
// "120: 100 base, +20 Turret".
std::string DescribeSteps(const BreakdownRecorder& recorder, const FieldBreakdown& field) {
  const char* separator = Factors(field) ? "; " : ", ";
  std::string text = std::string(FieldCaption(field.field)) + " " + Utf8FromFileText(field.Last()) + ": " +
                     Utf8FromFileText(field.Base()) + " base";
  for (const std::string& step : StepCauses(recorder, field)) text += separator + step;
  return text;
}

std::vector<ModContribution> ModContributions(const BreakdownRecorder& recorder) {
  std::vector<ModContribution> contributions;
  // Where each named modification's contribution stands, by the place it was named at.
  std::vector<std::size_t> place_of(recorder.ModsNamed());
  std::unordered_map<std::string, std::size_t> by_name;  // folded
  for (std::size_t named = 0; named < recorder.ModsNamed(); ++named) {
    const std::string_view name = recorder.ModNamed(named);
    // A name met again, in whatever case, shares the first one's contribution: Turret, Armour,
    // turret give places 0, 1, 0. A modification that changed nothing still gets an entry.
    const auto [found, added] = by_name.try_emplace(FoldCase(name), contributions.size());
    if (added) contributions.push_back({std::string(name), {}});
    place_of[named] = found->second;
  }
  // The changes of the field being looked at, by contribution, and those it has.
  std::vector<std::optional<StepsChange>> changes(contributions.size());
  std::vector<std::size_t> changed;
  for (const FieldBreakdown& field : recorder.Fields()) {
    for (std::size_t i = 0; i < field.steps.size(); ++i) {
      const BreakdownStep& step = field.steps[i];
      // The steps of a military or security factor are not counted to the modification that set
      // the flag, only those its own script made.
      if (step.source != StepSource::Mod || step.mod >= place_of.size()) continue;
      std::optional<StepsChange>& change = changes[place_of[step.mod]];
      if (!change) {
        change.emplace(Factors(field), Digits(field));
        changed.push_back(place_of[step.mod]);
      }
      change->Add(field.Before(i), field.After(i));
    }
    for (std::size_t place : changed) {
      if (!changes[place]->None()) {
        contributions[place].changes.push_back(std::string(FieldCaption(field.field)) + " " + changes[place]->Text());
      }
      // Emptied before the next field, or this field's amount would run on into it.
      changes[place].reset();
    }
    changed.clear();
  }
  return contributions;
}

std::string ContributionText(const ModContribution& contribution, std::string_view separator) {
  if (contribution.changes.empty()) return "No change to the values";
  std::string text = contribution.changes.front();
  for (std::size_t i = 1; i < contribution.changes.size(); ++i) (text += separator) += contribution.changes[i];
  return text;
}

// Needs a recorder that follows Cost, Markup and CostY; one made for a choice of fields has to
// name all three.
std::string CostBreakdownText(const BreakdownRecorder& recorder) {
  const FieldBreakdown* cost = recorder.Find("Cost");
  const FieldBreakdown* markup = recorder.Find("Markup");
  const FieldBreakdown* suggested = recorder.Find("CostY");
  std::string text;
  auto lay_out = [&](const char* heading, const FieldBreakdown& field, const char* base) {
    text += std::string(heading) + " " + Utf8FromFileText(field.Last()) + "\n  " +
            Utf8FromFileText(field.Base()) + " " + base + "\n";
    for (const std::string& step : StepCauses(recorder, field)) text += "  " + step + "\n";
  };
  lay_out("Design point cost", *cost, "from the chassis and engine");
  lay_out("Markup", *markup, "before the chassis kind");
  // Nothing is multiplied here: the line quotes the last recorded texts of the three fields.
  text += "Suggested cost " + Utf8FromFileText(suggested->Last()) + " = markup " +
          Utf8FromFileText(markup->Last()) + " × design point cost " + Utf8FromFileText(cost->Last()) +
          " × 100\n";
  return text;
}

// Scopes may be nested: the outer source is saved before SetSource replaces it and comes back when
// the inner scope ends. Without a recorder both ends do nothing.
RecordingAs::RecordingAs(BreakdownRecorder* recorder, StepSource source, const ModPtr& mod,
                         std::uint8_t detail)
    : recorder_(recorder) {
  if (!recorder_) return;
  source_ = recorder_->source_;
  mod_ = recorder_->mod_;
  detail_ = recorder_->detail_;
  recorder_->SetSource(source, mod, detail);
}

RecordingAs::~RecordingAs() {
  if (!recorder_) return;
  // Put back directly, since SetSource would give a modification a second place in mods_.
  recorder_->source_ = source_;
  recorder_->mod_ = mod_;
  recorder_->detail_ = detail_;
}

}  // namespace velk

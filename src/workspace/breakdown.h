// How the recalculation reached each value the window shows: for every value field,
// Cost, Markup and CostY, the value it started from and each step that changed it, with
// what made the change. It is recorded while the real recalculation runs, never by a
// second run: scripts may change record fields, so only the real run is exact.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/records.h"
#include "workspace/window_model.h"

namespace velk {

// What makes a change: the chassis and engine, the chassis kind's markup, a chosen
// modification's effect and markup factor, the drone tenth, each cost multiplier, the
// factor of a military or a security vehicle, the rounding, Strict Values and the Left
// columns.
enum class StepSource : std::uint8_t {
  Base,
  Kind,
  Mod,
  Drone,
  Multiplier,
  Military,
  Security,
  Round,
  Strict,
  Left
};

// A military or security step's mod when no modification's script set the flag.
inline constexpr std::uint32_t kNoMod = 0xFFFFFFFF;

struct BreakdownStep {
  StepSource source = StepSource::Base;
  // For the kind's step the ChassisKind; for a multiplier's its place in the table of
  // multipliers; for the military or security factor 1 when it is the Restricted
  // factor, 0 when it is the vehicle's own.
  std::uint8_t detail = 0;
  // For a modification's step, which of the recording's modifications made it; for the
  // military or security factor, which one's script set the flag, or kNoMod. The
  // recorder tells its name (a name copied for every step would cost the recalculation
  // more than the whole rest of the recording).
  std::uint32_t mod = 0;
  // Where the field's value text after the step stands among the recording's texts, all
  // kept in one buffer for the same reason.
  std::uint32_t after_offset = 0;
  std::uint32_t after_size = 0;
};

class FieldBreakdown {
 public:
  FieldBreakdown(std::string_view field_name, const std::string* recording_texts)
      : field(field_name), texts(recording_texts) {}

  std::string_view field;  // as the window names it
  std::vector<BreakdownStep> steps;
  const std::string* texts = nullptr;  // the recording's texts

  // The value text it started from.
  std::string_view Base() const { return base_given_ || !control_ ? std::string_view(base_) : control_->text; }
  std::string_view After(std::size_t i) const { return {texts->data() + steps[i].after_offset, steps[i].after_size}; }
  // The value text before step i: the base or the step before it.
  std::string_view Before(std::size_t i) const { return i == 0 ? Base() : After(i - 1); }
  // The value text after the last step, which is the text the field shows.
  std::string_view Last() const { return steps.empty() ? Base() : After(steps.size() - 1); }

 private:
  friend class BreakdownRecorder;

  // A recording begins without copying every field's text: until a change or the
  // recalculation gives the field its base, the base is the text its control shows,
  // which no change has touched since the recording began.
  std::string base_;
  bool base_given_ = false;
  const Control* control_ = nullptr;
};

// Follows the shown fields of one window. The recalculation names the source of the
// changes as it goes; a change under the base source (and any change made while no
// recalculation names a source) starts the field again from that value. Consecutive
// changes by one source make one step, and a step that ends where it began is dropped.
// It also follows the Military and Security boxes, to tell which modification's script
// set the flag that gives the markup its factor.
class BreakdownRecorder : private TextListener {
 public:
  // Follows every shown field.
  BreakdownRecorder();
  // Follows only these shown fields: the previews follow the markup alone.
  explicit BreakdownRecorder(std::initializer_list<std::string_view> fields);
  BreakdownRecorder(const BreakdownRecorder&) = delete;
  BreakdownRecorder& operator=(const BreakdownRecorder&) = delete;

  // Follows the texts the program sets on the window's shown fields from now on.
  void Attach(WindowModel& window);
  // A new recording: every field starts from the text it shows now.
  void Begin();
  // The source of the changes from now on; mod is the modification for a modification's
  // step, detail the step's detail.
  void SetSource(StepSource source, const ModPtr& mod = nullptr, std::uint8_t detail = 0);
  // The field starts again from base, with no steps: for a value that a step builds on
  // but no change of the window shows (the neutral markup, the value a Left column
  // takes away from). Once the step has set the field, Settle it: a text set again
  // unchanged is no change the recorder hears.
  void StartFrom(const Control& field, std::string_view base);
  void Settle(const Control& field);
  // Drops the field's last steps while they came from one of sources: the cost steps
  // that the cost, recalculated on its own, makes again.
  void DropLastSteps(const Control& field, std::initializer_list<StepSource> sources);

  // In the order of the window's shown fields; nothing for a field not followed.
  const std::vector<FieldBreakdown>& Fields() const { return fields_; }
  const FieldBreakdown* Find(std::string_view field) const;
  // The name of the modification that made a step; empty for any other step.
  std::string_view ModOf(const BreakdownStep& step) const;
  // The name of the modification whose script set the flag of a military or security
  // step; empty for any other step and when none did.
  std::string_view SetBy(const BreakdownStep& step) const;
  // "kind:KIND", "mod:NAME", "drone", "multiplier:LABEL", "military" or "security" (with
  // ":NAME" of the modification that set the flag), "round", "strict" or "left".
  std::string SourceText(const BreakdownStep& step) const;
  // The modifications as the recording named them, in that order; a modification named
  // again (the selected one's limit, a recalculation inside another) stands there again.
  std::size_t ModsNamed() const { return mod_count_; }
  std::string_view ModNamed(std::size_t i) const { return mods_[i] ? std::string_view(mods_[i]->ModName) : ""; }

 private:
  friend class RecordingAs;

  void TextSetting(const Control& control, std::string_view text) override;
  void CheckSetting(const Control& control, int state) override;
  // The recording of a followed control; nothing for another.
  FieldBreakdown* Following(const Control& control);
  // Adds a text to the recording's texts; where it stands.
  std::uint32_t Keep(std::string_view text);

  std::vector<FieldBreakdown> fields_;
  // The followed controls, by place: the fields', then the Military and Security boxes.
  std::vector<const Control*> controls_;
  std::string texts_;
  StepSource source_ = StepSource::Base;
  // The modifications named in this recording, kept from one recording to the next so
  // that naming the same ones again costs a comparison; the current one's index. Scripts
  // cannot change a modification's record, so its name is the one it had when named.
  std::vector<ModPtr> mods_;
  std::size_t mod_count_ = 0;
  std::uint32_t mod_ = 0;
  std::uint8_t detail_ = 0;
  // Which named modification's script set the Military and the Security box, or kNoMod.
  std::uint32_t set_by_[2] = {kNoMod, kNoMod};
};

// Each step of the field as its change and its cause: "+60 Armoured Turret Ring". A
// number's step is its difference, the markup's its factor ("×4 military, set by
// Concealed Weapon Bay", "+1 Ambulance"), any other text's its new text. The one
// wording of the causes, which the tooltips, the Cost Breakdown and the previews share.
// This text and those below are UTF-8 whatever the books' code page.
std::vector<std::string> StepCauses(const BreakdownRecorder& recorder, const FieldBreakdown& field);

// What a value field's tooltip says of its steps, with the field's caption:
// "Load used 90: 0 base, +60 Armoured Turret Ring, +30 Riot Grille". The markup's causes,
// which may hold a comma themselves, stand apart by semicolons.
std::string DescribeSteps(const BreakdownRecorder& recorder, const FieldBreakdown& field);

// What one modification did to the values in a recording: each field it changed, in the
// window's order, as its caption and its change ("Load used +60", "Markup ×1.5"), all
// its steps on a field taken together.
struct ModContribution {
  std::string mod;
  std::vector<std::string> changes;
};

// Every modification the recording named, once, in the order it was first named.
std::vector<ModContribution> ModContributions(const BreakdownRecorder& recorder);

// The changes joined by separator; "No change to the values" for none.
std::string ContributionText(const ModContribution& contribution, std::string_view separator);

// How the design point cost, the markup and the suggested cost were reached, a line for
// each step, for the Cost Breakdown.
std::string CostBreakdownText(const BreakdownRecorder& recorder);

// Names the source of a recorder's changes while it lives and puts back the one before
// when it ends, however the recalculation ends. Does nothing without a recorder.
class RecordingAs {
 public:
  RecordingAs(BreakdownRecorder* recorder, StepSource source, const ModPtr& mod = nullptr,
              std::uint8_t detail = 0);
  ~RecordingAs();
  RecordingAs(const RecordingAs&) = delete;
  RecordingAs& operator=(const RecordingAs&) = delete;

 private:
  BreakdownRecorder* recorder_;
  // The source and modification to put back.
  StepSource source_ = StepSource::Base;
  std::uint32_t mod_ = 0;
  std::uint8_t detail_ = 0;
};

}  // namespace velk

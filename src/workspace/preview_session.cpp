#include "workspace/preview_session.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <memory>
#include <tuple>
#include <utility>

#include "script/limit_reason.h"
#include "text/message_text.h"
#include "workspace/value_fields.h"

namespace velk {
namespace {

Control WithoutHandlers(const Control& control) {
  Control copy;
  CopyControlState(copy, control);
  return copy;
}

// The causes that after has and before has not, then those that before has and after
// has not, as "without" them; a cause that stands twice counts twice.
std::vector<std::string> ChangedCauses(const std::vector<std::string>& before,
                                       std::vector<std::string> after) {
  std::vector<std::string> lost;
  for (const std::string& cause : before) {
    const auto kept = std::find(after.begin(), after.end(), cause);
    if (kept == after.end()) {
      lost.push_back("without " + cause);
    } else {
      after.erase(kept);
    }
  }
  after.insert(after.end(), std::make_move_iterator(lost.begin()), std::make_move_iterator(lost.end()));
  return after;
}

}  // namespace

PreviewSession::PreviewSession(const DesignEditor& design)
    : scratch_(dialogs_, design.catalogue.ProgramFolder) {
  scratch_.CopyDesignFrom(design);
  // Every modification of the catalogue stands in the list, as with both filters on "All"
  // and no search.
  WindowModel& window = scratch_.Window();
  window.SetText(scratch_.Controls().ModSearch, "");
  Control& category = scratch_.Controls().ModFilter;
  if (category.selected != 0) window.Select(category, 0);
  Control& book = scratch_.Controls().ModBookFilter;
  if (book.SelectedText() != "All") window.SelectText(book, "All");
  const Control& list = scratch_.Controls().ModList;
  mods_sorted_ = list.sorted;
  // Before the snapshot, which then keeps the markup followed.
  scratch_.RecordBreakdown(&markup_steps_);
  Snapshot();
  mod_list_ = control_index_.at(&list);
  previewed_.assign(Mods().size(), false);
  window.SetObserver([this](const Control& control) {
    const std::size_t index = control_index_.at(&control);
    if (changed_[index]) return;
    changed_[index] = true;
    changed_controls_.push_back(index);
  });
  scratch_.Edits().BeginTrials();
  // The design's markup causes are those that its own recalculation records; what that
  // recalculation changed is put back as after a trial.
  scratch_.Recalc();
  pristine_markup_causes_ = StepCauses(markup_steps_, *markup_steps_.Find("Markup"));
  Restore();
}

void PreviewSession::Snapshot() {
  const auto& controls = scratch_.Window().Controls();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    Control pristine = WithoutHandlers(*controls[i]);
    pristine_rows_.push_back(std::exchange(pristine.rows, {}));
    pristine_controls_.push_back(std::move(pristine));
    control_index_.emplace(controls[i].get(), i);
  }
  changed_.assign(controls.size(), false);
  pristine_memory_ = scratch_.Remember();
}

void PreviewSession::Restore() {
  const auto& controls = scratch_.Window().Controls();
  for (std::size_t index : changed_controls_) {
    Control& control = *controls[index];
    const Control& pristine = pristine_controls_[index];
    // A list whose selection alone moved keeps its rows: copying the whole catalogue's
    // rows back after every trial is what made the previews grow with its square.
    std::vector<std::string> rows =
        control.rows_changes == pristine.rows_changes ? std::move(control.rows) : pristine_rows_[index];
    CopyControlState(control, pristine);
    control.rows = std::move(rows);
    changed_[index] = false;
  }
  changed_controls_.clear();
  // The edits first: the current records that Recall points at are theirs.
  scratch_.Edits().RollBack();
  scratch_.Recall(pristine_memory_);
  dialogs_.messages.clear();
}

const Control& PreviewSession::Pristine(const Control& control) const {
  return pristine_controls_[control_index_.at(&control)];
}

std::size_t PreviewSession::IndexOf(std::string_view mod) const {
  const std::vector<std::string>& mods = Mods();
  auto first = mods.begin();
  auto last = mods.end();
  if (mods_sorted_) std::tie(first, last) = std::equal_range(first, last, mod, SortsBeforeFolded);
  const auto found = std::find(first, last, mod);
  return found == last ? mods.size() : static_cast<std::size_t>(found - mods.begin());
}

int PreviewSession::PreviewFirst(const std::vector<std::string>& mods) {
  std::vector<std::size_t> moved;
  for (const std::string& mod : mods) {
    const std::size_t index = IndexOf(mod);
    if (index < Mods().size() && !previewed_[index]) moved.push_back(index);
  }
  first_.insert(first_.begin(), moved.begin(), moved.end());
  return static_cast<int>(moved.size());
}

std::size_t PreviewSession::TakeNext() {
  while (!first_.empty()) {
    const std::size_t index = first_.front();
    first_.pop_front();
    if (!previewed_[index]) return index;
  }
  while (previewed_[next_]) ++next_;
  return next_;
}

Preview PreviewSession::Next() {
  const std::size_t index = TakeNext();
  previewed_[index] = true;
  ++previewed_count_;
  Restore();
  Preview preview = Try(index);
  Compare(preview);
  return preview;
}

Preview PreviewSession::Try(std::size_t index) {
  Preview preview;
  preview.mod = Mods()[index];
  const std::string& mod = preview.mod;
  WindowModel& window = scratch_.Window();
  const bool chosen = scratch_.ChosenMods.Contains(mod);
  dialogs_.failures.clear();
  try {
    if (chosen) {
      // The user selects the chosen row, which shows whether its limit is met, and
      // presses Remove.
      preview.verdict = Verdict::Chosen;
      preview.limit = (*scratch_.ChosenMods.Find(mod))->limit;
      const ChosenLimit limit = SelectChosen(mod, preview.limit);
      preview.limit_met = limit.met;
      preview.limit_reason = limit.reason;
      window.Click(scratch_.Controls().DelModButton);
    } else {
      window.Select(scratch_.Controls().ModList, static_cast<int>(index));
      window.Click(scratch_.Controls().AddModButton);
      if (scratch_.Controls().Level.warning) {
        preview.verdict = Verdict::Limit;
        preview.reason = (*scratch_.catalogue.ModCatalogue.Find(mod))->limit;
        preview.limit_reason = LimitReason(scratch_.Scripts(), preview.reason);
      }
    }
  } catch (const std::exception& failure) {
    dialogs_.messages.push_back(failure.what());
  }
  if (!dialogs_.messages.empty() && !chosen) {
    preview.verdict = Verdict::Error;
    preview.reason = dialogs_.messages.front();
    // The first message is a statement's failure when the first reason is that statement's.
    if (!dialogs_.failures.empty() &&
        preview.reason == "Error in statement " + QuotedForMessage(dialogs_.failures.front().statement))
      preview.failure = dialogs_.failures.front();
  }
  return preview;
}

void PreviewSession::Compare(Preview& preview) const {
  const DesignEditor& scratch = scratch_;
  for (const ShownField& shown : kShownFields) {
    const Control& now = scratch.Field(shown.name);
    std::string before = WindowModel::ValueText(Pristine(now));
    std::string after = WindowModel::ValueText(now);
    if (before != after)
      preview.changes.push_back({std::string(shown.name), std::move(before), std::move(after)});
  }
  if (Pristine(scratch.Controls().Markup).text != scratch.Controls().Markup.text) {
    preview.markup_causes =
        ChangedCauses(pristine_markup_causes_, StepCauses(markup_steps_, *markup_steps_.Find("Markup")));
  }
  for (const LimitFields& limit : scratch.Controls().limits) {
    if (!limit.value.warning || Pristine(limit.value).warning) continue;
    preview.overs.push_back({limit.value.name, WindowModel::ValueText(limit.value), limit.limit.name,
                             WindowModel::ValueText(limit.limit)});
  }
  if (preview.verdict == Verdict::Fits && !preview.overs.empty()) preview.verdict = Verdict::Over;
}

PreviewSession::ChosenLimit PreviewSession::SelectChosen(const std::string& mod, const std::string& limit_script) {
  scratch_.Window().SelectText(scratch_.Controls().Mods, mod);
  ChosenLimit limit;
  limit.met = !scratch_.Controls().Level.warning;
  if (!limit.met) limit.reason = LimitReason(scratch_.Scripts(), limit_script);
  return limit;
}

PreviewSession::ChosenLimit PreviewSession::LimitOfChosen(const std::string& mod) {
  Restore();
  ChosenLimit limit;
  const ModPtr* chosen = scratch_.ChosenMods.Find(mod);
  if (!chosen) return limit;
  try {
    limit = SelectChosen(mod, (*chosen)->limit);
  } catch (const std::exception& failure) {
    // As in a preview of the chosen row: what failed is told, not the limit.
    dialogs_.messages.push_back(failure.what());
  }
  return limit;
}

std::vector<Preview> PreviewAll(const DesignEditor& design) {
  PreviewSession session(design);
  std::vector<Preview> previews;
  previews.reserve(static_cast<std::size_t>(session.Count()));
  while (!session.Done()) previews.push_back(session.Next());
  return previews;
}

}  // namespace velk

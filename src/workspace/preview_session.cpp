#include "workspace/preview_session.h"

#include <exception>

#include "text/message_text.h"
#include "workspace/value_fields.h"

namespace velk {
namespace {

Control WithoutHandlers(const Control& control) {
  Control copy;
  CopyControlState(copy, control);
  return copy;
}

}  // namespace

PreviewSession::PreviewSession(const MainWindow& design)
    : scratch_(dialogs_, design.catalogue.ProgramFolder) {
  RecordCopies records;
  scratch_.CopyDesignFrom(design, records);
  // Every modification of the catalogue stands in the list, as with both filters on "All"
  // and no search.
  WindowModel& window = scratch_.Window();
  window.SetText(scratch_.Field("ModSearch"), "");
  Control& category = scratch_.Field("ModFilter");
  if (category.selected != 0) window.Select(category, 0);
  Control& book = scratch_.Field("ModBookFilter");
  if (book.SelectedText() != "All") window.SelectText(book, "All");
  mods_ = scratch_.Field("ModList").rows;
  Snapshot();
  window.SetObserver([this](const Control& control) {
    const std::size_t index = control_index_.at(&control);
    if (changed_[index]) return;
    changed_[index] = true;
    changed_controls_.push_back(index);
  });
}

void PreviewSession::Snapshot() {
  const auto& controls = scratch_.Window().Controls();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    pristine_controls_.push_back(WithoutHandlers(*controls[i]));
    control_index_.emplace(controls[i].get(), i);
  }
  changed_.assign(controls.size(), false);
  pristine_memory_ = scratch_.Remember();

  auto save_chassis = [this](const ChassisPtr& chassis) {
    if (!chassis) return;
    chassis_.push_back({chassis.get(), *chassis});
    for (const auto& engine : chassis->EngineC) engines_.push_back({engine.item.get(), *engine.item});
  };
  for (const auto& entry : scratch_.catalogue.ChassisCatalogue) save_chassis(entry.item);
  // A design may hold a chassis, engine or modification that the catalogue lost; saving
  // a record twice puts the same fields back twice.
  save_chassis(scratch_.CurrentChassis);
  if (scratch_.CurrentEngine) engines_.push_back({scratch_.CurrentEngine.get(), *scratch_.CurrentEngine});
  for (const auto& entry : scratch_.catalogue.ModCatalogue) levels_.emplace_back(entry.item.get(), entry.item->Level);
  for (const auto& entry : scratch_.ChosenMods) levels_.emplace_back(entry.item.get(), entry.item->Level);
}

void PreviewSession::Restore() {
  const auto& controls = scratch_.Window().Controls();
  for (std::size_t index : changed_controls_) {
    CopyControlState(*controls[index], pristine_controls_[index]);
    changed_[index] = false;
  }
  changed_controls_.clear();
  scratch_.Recall(pristine_memory_);
  for (const auto& [mod, level] : levels_) mod->Level = level;
  for (const SavedChassis& saved : chassis_) *saved.record = saved.fields;
  for (const SavedEngine& saved : engines_) *saved.record = saved.fields;
  dialogs_.messages.clear();
}

const Control& PreviewSession::Pristine(std::string_view name) const {
  return pristine_controls_[control_index_.at(&scratch_.Field(name))];
}

Preview PreviewSession::Next() {
  const std::string& mod = mods_[next_++];
  Restore();
  Preview preview = Try(mod);
  Compare(preview);
  return preview;
}

Preview PreviewSession::Try(const std::string& mod) {
  Preview preview;
  preview.mod = mod;
  WindowModel& window = scratch_.Window();
  const bool chosen = scratch_.ChosenMods.Contains(mod);
  dialogs_.failures.clear();
  try {
    if (chosen) {
      // The user selects the chosen row, which shows whether its limit is met, and
      // presses Remove.
      preview.verdict = Verdict::Chosen;
      preview.limit = (*scratch_.ChosenMods.Find(mod))->limit;
      window.SelectText(scratch_.Field("Mods"), mod);
      preview.limit_met = !scratch_.Field("Level").warning;
      window.Click(scratch_.Field("DelModButton"));
    } else {
      window.Select(scratch_.Field("ModList"), static_cast<int>(next_ - 1));
      window.Click(scratch_.Field("AddModButton"));
      if (scratch_.Field("Level").warning) {
        preview.verdict = Verdict::Limit;
        preview.reason = (*scratch_.catalogue.ModCatalogue.Find(mod))->limit;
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
  const MainWindow& scratch = scratch_;
  for (const ShownField& shown : kShownFields) {
    std::string before = WindowModel::ValueText(Pristine(shown.name));
    std::string after = WindowModel::ValueText(scratch.Field(shown.name));
    if (before != after) preview.changes.push_back({std::string(shown.name), std::move(before), std::move(after)});
  }
  for (const FieldLimit& limit : kFieldLimits) {
    const Control& now = scratch.Field(limit.value);
    if (!now.warning || Pristine(limit.value).warning) continue;
    preview.overs.push_back(
        {limit.value, WindowModel::ValueText(now), limit.limit, WindowModel::ValueText(scratch.Field(limit.limit))});
  }
  if (preview.verdict == Verdict::Fits && !preview.overs.empty()) preview.verdict = Verdict::Over;
}

std::vector<Preview> PreviewAll(const MainWindow& design) {
  PreviewSession session(design);
  std::vector<Preview> previews;
  previews.reserve(static_cast<std::size_t>(session.Count()));
  while (!session.Done()) previews.push_back(session.Next());
  return previews;
}

}  // namespace velk

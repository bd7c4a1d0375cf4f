/*
 * Lists in words what is wrong with a design: first the values over their limits, then the chosen
 * modifications whose own limit is not met. The overload taking only a design previews its chosen
 * modifications and hands the results to the other.
 */
#include "workspace/design_problems.h"

#include "workspace/preview_session.h"
#include "workspace/value_fields.h"

namespace velk {

std::vector<std::string> DesignProblems(const DesignEditor& design, const std::vector<Preview>& previews) {
  std::vector<std::string> problems;
  for (const LimitFields& limit : design.Controls().limits) {
    // The warning flag on the value control decides; the numbers are not compared again here.
    if (!limit.value.warning) continue;
    problems.push_back(std::string(FieldCaption(limit.value.name)) + " " + WindowModel::ValueText(limit.value) +
                       " is over " + std::string(FieldCaption(limit.limit.name)) + " " +
                       WindowModel::ValueText(limit.limit));
  }
  for (const Preview& preview : previews) {
    // Previews with another verdict are passed over, so a caller may hand in previews of
    // modifications that are not chosen.
    if (preview.verdict == Verdict::Chosen && !preview.limit_met) {
      problems.push_back(preview.mod + ": its limit is not met: " + preview.limit_reason);
    }
  }
  return problems;
}

std::vector<std::string> DesignProblems(const DesignEditor& design) {
  std::vector<std::string> chosen;
  for (const auto& entry : design.ChosenMods) chosen.push_back(entry.item->ModName);
  std::vector<Preview> previews;
  // With nothing chosen no preview session is started, and only the limits are reported.
  if (!chosen.empty()) {
    PreviewSession session(design);
    const int count = session.PreviewFirst(chosen);
    for (int i = 0; i < count; ++i) previews.push_back(session.Next());
  }
  return DesignProblems(design, previews);
}

}  // namespace velk

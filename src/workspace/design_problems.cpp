#include "workspace/design_problems.h"

#include "workspace/value_fields.h"

namespace velk {

std::vector<std::string> DesignProblems(const DesignEditor& design, const std::vector<Preview>& previews) {
  std::vector<std::string> problems;
  for (const FieldLimit& limit : kFieldLimits) {
    const Control& value = design.Field(limit.value);
    if (!value.warning) continue;
    problems.push_back(std::string(FieldCaption(limit.value)) + " " + WindowModel::ValueText(value) +
                       " is over " + std::string(FieldCaption(limit.limit)) + " " +
                       WindowModel::ValueText(design.Field(limit.limit)));
  }
  for (const Preview& preview : previews) {
    if (preview.verdict == Verdict::Chosen && !preview.limit_met) {
      problems.push_back(preview.mod + ": its limit is not met: " + preview.limit_reason);
    }
  }
  return problems;
}

}  // namespace velk

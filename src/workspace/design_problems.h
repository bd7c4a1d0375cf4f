// What is wrong with the design as it stands: each value over its limit, and each
// chosen modification whose limit is not met, with the parts of its limit that fail.
#pragma once

#include <string>
#include <vector>

#include "workspace/design_editor.h"
#include "workspace/preview.h"

namespace velk {

// One line a problem; the limits of chosen modifications come from their previews.
std::vector<std::string> DesignProblems(const DesignEditor& design, const std::vector<Preview>& previews);
// The same, with the previews of the chosen modifications worked out here.
std::vector<std::string> DesignProblems(const DesignEditor& design);

}  // namespace velk

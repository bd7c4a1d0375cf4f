// Designs side by side: the chassis, the engine, every value and cost of each, which of
// them differ, and the modifications that only some of the designs have. The window's
// comparison and velk-cli compare show the same table.
#pragma once

#include <string>
#include <vector>

#include "workspace/design.h"
#include "workspace/design_editor.h"

namespace velk {

// What the table shows of one design.
struct DesignColumn {
  std::string title;
  std::vector<std::string> values;  // chassis, engine, then the shown fields in the window's order
  std::vector<DesignModification> mods;
};
DesignColumn ColumnOf(const DesignEditor& design, std::string title);

struct ComparisonRow {
  std::string caption;
  std::vector<std::string> cells;  // one a design
  bool differs = false;
};

struct Comparison {
  std::vector<std::string> titles;
  std::vector<ComparisonRow> values;
  // The modifications that not every design has, in the order the designs chose them:
  // a design's level where it has one, kAbsent where it has none.
  std::vector<ComparisonRow> mods;
};
inline constexpr const char* kAbsent = "-";

Comparison Compare(const std::vector<DesignColumn>& designs);

}  // namespace velk

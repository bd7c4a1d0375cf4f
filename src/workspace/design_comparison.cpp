/*
 * Turns each design into a column of texts and lays the columns side by side. ColumnOf reads the
 * chassis, engine and modifications through Capture and the remaining values from the window's
 * fields; Compare then works on the columns alone. Captions and column values are matched by
 * position, so ValueCaptions and ColumnOf must keep the same order: chassis, engine, then
 * kShownFields.
 */
#include "workspace/design_comparison.h"

#include <algorithm>
#include <utility>

#include "workspace/design_apply.h"
#include "workspace/value_fields.h"

namespace velk {
namespace {

// Looks for a neighbouring pair that differs; no such pair means all are equal. With no cell or
// just one the result is true, so a single design never shows a difference.
bool AllEqual(const std::vector<std::string>& cells) {
  return std::adjacent_find(cells.begin(), cells.end(), std::not_equal_to<>()) == cells.end();
}

const DesignModification* Find(const std::vector<DesignModification>& mods, const std::string& name) {
  for (const DesignModification& mod : mods) {
    if (mod.name == name) return &mod;
  }
  return nullptr;
}

// The captions of the value rows, in the order of a column's values.
std::vector<std::string> ValueCaptions() {
  std::vector<std::string> captions = {"Chassis", "Engine"};
  for (const ShownField& field : kShownFields) captions.emplace_back(field.caption);
  return captions;
}

}  // namespace

DesignColumn ColumnOf(const DesignEditor& design, std::string title) {
  Design captured = Capture(design);
  DesignColumn column{std::move(title), {captured.chassis.name, captured.engine.name}, std::move(captured.mods)};
  for (const ShownField& field : kShownFields) column.values.push_back(design.Field(field.name).text);
  return column;
}

Comparison Compare(const std::vector<DesignColumn>& designs) {
  Comparison comparison;
  const std::vector<std::string> captions = ValueCaptions();
  for (std::size_t row = 0; row < captions.size(); ++row) {
    ComparisonRow values{captions[row], {}, false};
    // Indexed without a check: each column needs as many values as there are captions, two more
    // than kShownFields has.
    for (const DesignColumn& design : designs) values.cells.push_back(design.values[row]);
    values.differs = !AllEqual(values.cells);
    comparison.values.push_back(std::move(values));
  }
  std::vector<std::string> seen;
  for (const DesignColumn& design : designs) {
    comparison.titles.push_back(design.title);
    for (const DesignModification& mod : design.mods) {
      // A modification gets its row from the first design that names it; later designs naming it
      // add nothing.
      if (std::find(seen.begin(), seen.end(), mod.name) != seen.end()) continue;
      seen.push_back(mod.name);
      ComparisonRow row{mod.name, {}, true};
      bool everywhere = true;
      for (const DesignColumn& other : designs) {
        const DesignModification* found = Find(other.mods, mod.name);
        everywhere = everywhere && found;
        // With level 2 in the first design and no entry in the second, the cells are "2" and "-",
        // and the row is kept.
        row.cells.push_back(found ? std::to_string(found->level) : kAbsent);
      }
      // A modification that every design has is dropped here, even when its levels differ.
      if (!everywhere) comparison.mods.push_back(std::move(row));
    }
  }
  return comparison;
}

}  // namespace velk

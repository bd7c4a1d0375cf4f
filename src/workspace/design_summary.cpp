#include "workspace/design_summary.h"

#include <initializer_list>
#include <string_view>

#include "workspace/design_editor.h"
#include "workspace/value_fields.h"

namespace velk {
namespace {

// A text of the design or of a book on one line of the summary: a tab, a line break or
// any other control character becomes a space.
std::string OneLine(std::string_view text) {
  std::string line(text);
  for (char& c : line) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  }
  return line;
}

// A value field as the summary names it: its caption, its text, the text of its maximum
// when it has one, and a unit after the value (the fuel's).
struct SummaryItem {
  std::string_view field;
  std::string_view maximum = {};
  std::string_view unit_label = {};
};

// The value fields, a line of the summary each group, in the window's order.
const std::initializer_list<SummaryItem> kSummaryLines[] = {
    {{"Body"}, {"Armour"}, {"Handling"}, {"OffRoad"}},
    {{"CF", "CFMax"}, {"CFUsed"}, {"CFLeft"}},
    {{"Load", "LoadMax"}, {"LoadUsed"}, {"LoadLeft"}},
    {{"Speed", "SpeedMax"}, {"Accel", "AccelMax"}},
    {{"Fuel", {}, "FuelTypeLabel"}, {"Economy", "EconomyMax"}},
    {{"Seating"}, {"Entry"}},
    {{"TOL"}, {"SetupTime"}, {"Sensor"}, {"Autonav"}, {"Sig"}, {"Pilot"}},
    {{"Cost"}, {"Markup"}, {"CostY"}},
};

std::string ItemText(const DesignEditor& logic, const SummaryItem& item) {
  const Control& field = logic.Field(item.field);
  std::string text = std::string(FieldCaption(item.field)) + ' ' + OneLine(field.text);
  if (!item.unit_label.empty()) {
    const std::string& unit = logic.Field(item.unit_label).text;
    if (!unit.empty()) text += ' ' + OneLine(unit);
  }
  if (!item.maximum.empty()) text += " (max " + OneLine(logic.Field(item.maximum).text) + ')';
  if (field.warning) text += " (over)";
  return text;
}

// "Ambrel Tourer (book Core)", or the name alone where the record has no book.
std::string RecordName(const std::string& name, const std::string& book) {
  return OneLine(name) + (book.empty() ? "" : " (book " + OneLine(book) + ')');
}

std::string ChassisLine(const DesignEditor& logic) {
  const std::string chassis = logic.CurrentChassis
                                  ? RecordName(logic.CurrentChassis->ChassisName, logic.CurrentChassis->Book)
                                  : OneLine(logic.Controls().Chassis.text);
  const std::string engine = logic.CurrentEngine
                                 ? RecordName(logic.CurrentEngine->EngineName, logic.CurrentEngine->Book)
                                 : OneLine(logic.Controls().Engine.text);
  std::string line = "Chassis " + chassis + "; engine " + engine;
  if (logic.Controls().Drone.check_state == 1) line += "; drone";
  return line;
}

// "Armour Plating (Plates 2)": the level with the caption the window gives it; a
// modification without a caption shows its level only when it has one.
std::string ModificationLine(const ModClass& mod, std::int16_t level) {
  std::string line = "- " + OneLine(mod.ModName);
  if (!mod.Label.empty()) {
    line += " (" + OneLine(mod.Label) + ' ' + std::to_string(level) + ')';
  } else if (level != 0) {
    line += " (level " + std::to_string(level) + ')';
  }
  return line;
}

}  // namespace

std::string DesignSummary(const DesignEditor& logic) {
  std::string summary = OneLine(logic.Controls().VName.text) + '\n' + ChassisLine(logic) + '\n';
  for (const std::initializer_list<SummaryItem>& items : kSummaryLines) {
    std::string line;
    for (const SummaryItem& item : items) {
      if (!logic.Field(item.field).visible) continue;
      line += (line.empty() ? "" : "; ") + ItemText(logic, item);
    }
    if (!line.empty()) summary += line + '\n';
  }
  if (logic.ChosenMods.Count() == 0) return summary + "No modifications\n";
  summary += "Modifications:\n";
  for (const auto& chosen : logic.ChosenMods) {
    summary += ModificationLine(*chosen.item, logic.LevelOf(*chosen.item)) + '\n';
  }
  return summary;
}

}  // namespace velk

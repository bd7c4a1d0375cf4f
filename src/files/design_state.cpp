#include "files/design_state.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/field_reader.h"
#include "files/design_file.h"
#include "files/resolve_reference.h"
#include "workspace/main_window.h"

namespace velk {
namespace {

constexpr const char* kFactorBars[] = {"M_NCVscroll", "M_UnusualScroll", "M_LuxuryScroll", "M_SpecialScroll"};
constexpr const char* kMultiplierNames[] = {"Ambulance", "Specialized", "Unusual", "Luxury", "Restricted"};

struct ChosenLine {
  std::string book;
  std::string level;
  std::string name;
};

// The fields of a state's text, which the writer made in the newest layout.
struct DesignFields {
  std::string chassis_book, chassis;
  std::string engine_book, engine;
  std::vector<std::string> multipliers;
  std::vector<ChosenLine> mods;
};

std::optional<int16_t> LevelNumber(const std::string& text) {
  int level = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
  if (error != std::errc() || end != text.data() + text.size() || level < -32768 || level > 32767) {
    return std::nullopt;
  }
  return static_cast<int16_t>(level);
}

DesignFields ReadFields(std::string_view text) {
  FieldReader reader(text);
  auto next = [&reader] {
    const auto field = reader.ReadField();
    return field ? std::string(*field) : std::string();
  };
  DesignFields fields;
  next();  // header
  next();  // name
  fields.chassis_book = next();
  fields.chassis = next();
  fields.engine_book = next();
  fields.engine = next();
  next();  // seating
  next();  // entry
  for (int i = 0; i < 5; ++i) fields.multipliers.push_back(next());
  while (text.find_first_not_of(" \t\r\n", reader.Position()) != std::string_view::npos) {
    ChosenLine line;
    line.book = next();
    line.level = next();
    line.name = next();
    fields.mods.push_back(std::move(line));
  }
  return fields;
}

const ChosenLine* FindChosen(const std::vector<ChosenLine>& mods, const std::string& name) {
  for (const ChosenLine& mod : mods) {
    if (mod.name == name) return &mod;
  }
  return nullptr;
}

// The modifications of one list that the other lacks.
std::vector<std::string> Missing(const std::vector<ChosenLine>& from, const std::vector<ChosenLine>& in) {
  std::vector<std::string> missing;
  for (const ChosenLine& mod : from) {
    if (!FindChosen(in, mod.name)) missing.push_back(mod.name);
  }
  return missing;
}

std::string Counted(const char* verb, const std::vector<std::string>& names) {
  if (names.size() == 1) return std::string(verb) + " " + names.front();
  return std::string(verb) + " " + std::to_string(names.size()) + " modifications";
}

std::optional<std::string> DescribeModifications(const DesignFields& before, const DesignFields& after) {
  const std::vector<std::string> added = Missing(after.mods, before.mods);
  if (!added.empty()) return Counted("add", added);
  const std::vector<std::string> removed = Missing(before.mods, after.mods);
  if (!removed.empty()) return Counted("remove", removed);
  for (const ChosenLine& mod : after.mods) {
    if (FindChosen(before.mods, mod.name)->level != mod.level) return "level of " + mod.name;
  }
  return std::nullopt;
}

std::optional<std::string> DescribeMultipliers(const DesignState& before, const DesignState& after,
                                               const DesignFields& before_fields, const DesignFields& after_fields) {
  for (std::size_t i = 0; i < before.checks.size(); ++i) {
    if (before.checks[i] != after.checks[i]) {
      return std::string(after.checks[i] == 1 ? "check " : "uncheck ") + kMultiplierNames[i];
    }
  }
  for (std::size_t i = 0; i < before_fields.multipliers.size(); ++i) {
    if (before_fields.multipliers[i] != after_fields.multipliers[i]) {
      return std::string(kMultiplierNames[i]) + " factor";
    }
  }
  return std::nullopt;
}

void RestoreChassisAndEngine(MainWindow& window, const DesignFields& fields) {
  WindowModel& model = window.Window();
  if (!window.catalogue.ChassisCatalogue.Find(fields.chassis) &&
      !ResolveCatalogueEntry(window, kChassisReference, fields.chassis_book, fields.chassis)) {
    return;
  }
  // As Open shows a design's chassis: the filters and the search give way when they hide it.
  window.BringChassisIntoList(fields.chassis);
  if (!model.SelectText(window.Field("ChassisList"), fields.chassis)) return;
  const ChassisPtr* chassis = window.catalogue.ChassisCatalogue.Find(fields.chassis);
  if (chassis && !(*chassis)->EngineC.Find(fields.engine) &&
      !ResolveCatalogueEntry(window, kEngineReference, fields.engine_book, fields.engine)) {
    return;
  }
  // An engine loaded on demand joins the list when the chassis's engines are listed again.
  Control& engines = window.Field("EngineList");
  if (model.SelectText(engines, fields.engine)) return;
  window.ChassisList_Click();
  model.SelectText(engines, fields.engine);
}

void RestoreMultipliers(MainWindow& window, const DesignState& state) {
  WindowModel& model = window.Window();
  for (std::size_t i = 0; i < state.factors.size(); ++i) {
    model.SetScroll(window.Field(kFactorBars[i]), state.factor_bars[i]);
    model.SetText(window.Field(kDesignMultipliers[i].factor), state.factors[i]);
  }
  model.SetCheck(window.Field(kAmbulanceBox), state.checks[0]);
  for (std::size_t i = 0; i < std::size(kDesignMultipliers); ++i) {
    model.SetCheck(window.Field(kDesignMultipliers[i].check_box), state.checks[i + 1]);
  }
}

void RestoreModifications(MainWindow& window, const DesignFields& fields) {
  for (const ChosenLine& line : fields.mods) {
    if (!window.catalogue.ModCatalogue.Find(line.name) &&
        !ResolveCatalogueEntry(window, kModReference, line.book, line.name)) {
      continue;
    }
    const ModPtr* found = window.catalogue.ModCatalogue.Find(line.name);
    if (!found) continue;
    const ModPtr mod = *found;
    if (!window.ChosenMods.Add(mod, mod->ModName)) continue;
    mod->Level = LevelNumber(line.level).value_or(0);
    window.Window().AddRow(window.Field("Mods"), mod->ModName);
  }
}

}  // namespace

bool WellFormed(const DesignState& state) {
  if (!std::string_view(state.text).starts_with("\"" + std::string(kDesignHeader) + "\"")) return false;
  const DesignFields fields = ReadFields(state.text);
  return std::all_of(fields.mods.begin(), fields.mods.end(),
                     [](const ChosenLine& mod) { return !mod.name.empty() && LevelNumber(mod.level); });
}

bool SameDesign(const DesignState& a, const DesignState& b) {
  return a.text == b.text && a.name == b.name && a.seating == b.seating && a.entry == b.entry &&
         a.strict == b.strict;
}

DesignState CaptureDesign(MainWindow& window) {
  DesignState state;
  state.text = DesignStateText(window);
  state.name = window.Field("VName").text;
  state.seating = window.Field("Seating").text;
  state.entry = window.Field("Entry").text;
  state.strict = window.Field("Snap").check_state;
  state.checks[0] = window.Field(kAmbulanceBox).check_state;
  for (std::size_t i = 0; i < state.factors.size(); ++i) {
    state.checks[i + 1] = window.Field(kDesignMultipliers[i].check_box).check_state;
    state.factors[i] = window.Field(kDesignMultipliers[i].factor).text;
    state.factor_bars[i] = window.Field(kFactorBars[i]).scroll_value;
  }
  state.seating_own = window.SeatingOverride;
  state.entry_own = window.EntryOverride;
  state.selected = window.Field("Mods").SelectedText();
  return state;
}

void RestoreDesign(MainWindow& window, const DesignState& state) {
  WindowModel& model = window.Window();
  const WindowModel::Batch batch(model);
  const ReadingOneFile reading(window);
  const DesignFields fields = ReadFields(state.text);
  // Nothing recalculates until the whole design stands: a chassis chosen with the old
  // modifications still on it would run all of them for nothing.
  window.EndLevelEntry();
  window.SuppressRecalc = true;
  model.ClearRows(window.Field("Mods"));
  window.ChosenMods.Clear();
  model.SetText(window.Field("VName"), state.name);
  RestoreChassisAndEngine(window, fields);
  model.SetText(window.Field("Seating"), state.seating);
  model.SetText(window.Field("Entry"), state.entry);
  window.SeatingOverride = state.seating_own;
  window.EntryOverride = state.entry_own;
  RestoreMultipliers(window, state);
  model.SetCheck(window.Field("Snap"), state.strict);
  RestoreModifications(window, fields);
  window.SuppressRecalc = false;
  // Showing the selected modification clears SuppressRecalc itself, so it comes last;
  // without one, the level controls stand as removing the last one leaves them.
  if (!state.selected.empty()) {
    model.SelectText(window.Field("Mods"), state.selected);
  } else {
    model.SetCaption(window.Field("LevelLabel"), "Level");
    model.SetVisible(window.Field("LevelUp"), true);
    model.SetVisible(window.Field("LevelDown"), true);
  }
  window.Recalc();
}

std::string DescribeChange(const DesignState& before, const DesignState& after) {
  const DesignFields before_fields = ReadFields(before.text);
  const DesignFields after_fields = ReadFields(after.text);
  if (auto mods = DescribeModifications(before_fields, after_fields)) return *mods;
  if (before_fields.chassis != after_fields.chassis) return "chassis " + after_fields.chassis;
  if (before_fields.engine != after_fields.engine) return "engine " + after_fields.engine;
  if (auto multiplier = DescribeMultipliers(before, after, before_fields, after_fields)) return *multiplier;
  if (before.strict != after.strict) return after.strict == 1 ? "check Strict Values" : "uncheck Strict Values";
  if (before.name != after.name) return "name";
  if (before.seating != after.seating) return "Seating";
  if (before.entry != after.entry) return "Entry";
  return "change";
}

}  // namespace velk

// Catalogue browsing: the kind, category and book filters, the search fields that
// narrow what the filters passed, the chassis, engine and modification lists, and what
// choosing a row of them does.
#include <algorithm>
#include <string>
#include <vector>

#include "script/pattern.h"
#include "workspace/design_editor.h"

namespace velk {
namespace {

// A book filter's pattern for a row: its text, or "*" for the rows that stand for every
// book ("All", and the master file's own name).
std::string BookPattern(const std::string& row) { return row == "All" || row == kMasterBook ? "*" : row; }

bool BookPasses(const std::string& book, const std::string& pattern) {
  return pattern == "*" || MatchPattern(book, pattern).value_or(false);
}

// The row of a book filter that passes every book; -1 when it has none.
int EveryBookRow(const Control& filter) {
  for (int row = 0; row < static_cast<int>(filter.rows.size()); ++row) {
    if (BookPattern(filter.rows[static_cast<std::size_t>(row)]) == "*") return row;
  }
  return -1;
}

bool HasRow(const Control& list, const std::string& text) {
  return std::find(list.rows.begin(), list.rows.end(), text) != list.rows.end();
}

bool ChassisKindPasses(const ChassisClass& chassis, int kind_row) {
  switch (kind_row) {
    case 0:
      return true;  // All
    case 1:
      return chassis.Pilot != -1;  // All Drones
    case 2:
      return chassis.Pilot == -1;  // All Vehicles
    case 3:
      return chassis.ChassisType == 17;  // Bikes
    case 4:
      return (chassis.ChassisType & 1) != 0;  // Ground vehicles
    case 5:
      return (chassis.ChassisType & 2) != 0;  // Water craft
    case 6:
      return (chassis.ChassisType & 4) != 0;  // Hovercraft
    case 7:
      return (chassis.ChassisType & 8) != 0;  // Aircraft
    default:
      return false;  // no row selected
  }
}

// The filter's rows give categories 0 ("All") to 9 in order; no row is "All" as well.
int ModCategory(const Control& filter) { return filter.selected < 0 ? 0 : filter.selected; }

}  // namespace

void DesignEditor::FillBookFilters() { FillBookFiltersShowing({}); }

void DesignEditor::FillBookFiltersShowing(const std::string& chassis_name) {
  // The first book row, unless it would hide the chassis to be kept in view; then the
  // row of every book.
  const ChassisPtr* shown = chassis_name.empty() ? nullptr : catalogue.ChassisCatalogue.Find(chassis_name);
  auto chassis_row = [&](const Control& filter) {
    if (!shown || filter.rows.empty() || BookPasses((*shown)->Book, BookPattern(filter.rows.front())))
      return 0;
    return std::max(EveryBookRow(filter), 0);
  };
  auto first_row = [](const Control&) { return 0; };
  // The selections raise the filters' handlers, and each filter change then runs once
  // more in its own right, as the window always did.
  auto fill = [this](Control& book_filter, Control& kind_filter, void (DesignEditor::*book_filter_change)(),
                     const auto& choose_row) {
    window_.ClearRows(book_filter);
    window_.Select(kind_filter, 0);
    std::vector<std::string> books;
    for (const auto& book : catalogue.BooksInUse) books.push_back(book.item);
    window_.ReplaceRows(book_filter, std::move(books));
    window_.Select(book_filter, choose_row(book_filter));
    (this->*book_filter_change)();
  };
  fill(controls_.ChassisBookFilter, controls_.ChassisFilter, &DesignEditor::ChassisBookFilterChange,
       chassis_row);
  fill(controls_.ModBookFilter, controls_.ModFilter, &DesignEditor::ModBookFilterChange, first_row);
}

void DesignEditor::BringChassisIntoList(const std::string& name) {
  // Only a chassis that a row would show by exactly this name: the list's rows are the
  // catalogue's names.
  const ChassisPtr* chassis = catalogue.ChassisCatalogue.Find(name);
  if (!chassis || (*chassis)->ChassisName != name) return;
  Control& list = controls_.ChassisList;
  if (HasRow(list, name)) return;
  Control& kind_filter = controls_.ChassisFilter;
  if (kind_filter.selected != 0) {
    window_.Select(kind_filter, 0);  // rebuilds the list
    if (HasRow(list, name)) return;
  }
  // Also when every book passes already: a book loaded on demand adds chassis that the
  // list has not seen yet.
  Control& book_filter = controls_.ChassisBookFilter;
  const int every_book = EveryBookRow(book_filter);
  if (every_book >= 0) {
    window_.Select(book_filter, every_book);  // rebuilds the list
  } else {
    chassis_book_pattern_ = "*";
    ChassisFilter_change();
  }
  // A search text that hides it gives way as well.
  if (!HasRow(list, name)) window_.SetText(controls_.ChassisSearch, "");
}

void DesignEditor::ChassisBookFilterChange() {
  chassis_book_pattern_ = BookPattern(controls_.ChassisBookFilter.SelectedText());
  ChassisFilter_change();
}

void DesignEditor::ModBookFilterChange() {
  mod_book_pattern_ = BookPattern(controls_.ModBookFilter.SelectedText());
  RebuildModList();
}

void DesignEditor::ChassisFilter_change() {
  std::vector<std::string> passing;
  const int kind_row = controls_.ChassisFilter.selected;
  for (const auto& entry : catalogue.ChassisCatalogue) {
    const ChassisClass& chassis = *entry.item;
    if (BookPasses(chassis.Book, chassis_book_pattern_) && ChassisKindPasses(chassis, kind_row)) {
      passing.push_back(chassis.ChassisName);
    }
  }
  chassis_rows_.Reset(std::move(passing));
  ChassisSearchChange();
}

void DesignEditor::ChassisSearchChange() {
  Control& list = controls_.ChassisList;
  const std::string remembered = list.SelectedText();
  chassis_rows_.Matching(controls_.ChassisSearch.text, spare_rows_);
  window_.SetRows(list, spare_rows_);
  if (list.rows.empty()) return;
  // The chassis chosen before stays chosen when it still passes; otherwise the first.
  // Only the row that ends chosen is selected: passing through the first row would
  // choose its engines and lose the engine chosen before.
  int row = 0;
  for (int candidate = 0; candidate < static_cast<int>(list.rows.size()); ++candidate) {
    if (list.rows[static_cast<std::size_t>(candidate)] == remembered) row = candidate;
  }
  window_.Select(list, row);
}

void DesignEditor::ChassisList_Click() {
  Control& chassis_list = controls_.ChassisList;
  Control& engine_list = controls_.EngineList;
  window_.SetText(controls_.Chassis, chassis_list.SelectedText());
  const std::string remembered_engine = engine_list.SelectedText();
  ChassisPtr* chassis = catalogue.ChassisCatalogue.Find(chassis_list.SelectedText());
  if (!chassis) return window_.ClearRows(engine_list);
  const ChassisPtr held = *chassis;  // the handlers below may reload the catalogue
  std::vector<std::string> engines;
  for (const auto& engine : held->EngineC) engines.push_back(engine.item->EngineName);
  window_.ReplaceRows(engine_list, std::move(engines));

  if (!engine_list.rows.empty()) {
    int position = 0;
    for (int row = 0; row < static_cast<int>(engine_list.rows.size()); ++row) {
      if (engine_list.rows[static_cast<std::size_t>(row)] == remembered_engine) position = row;
    }
    window_.Select(engine_list, position);
  }
  window_.SetCheck(controls_.Drone, held->Pilot == -1 ? 0 : 1);
  Recalc();
}

void DesignEditor::EngineChosen() {
  window_.SetText(controls_.Engine, controls_.EngineList.SelectedText());
  Recalc();
}

void DesignEditor::RebuildModList() {
  std::vector<std::string> passing;
  const int category = ModCategory(controls_.ModFilter);
  for (const auto& entry : catalogue.ModCatalogue) {
    const ModClass& mod = *entry.item;
    if (BookPasses(mod.Book, mod_book_pattern_) && (category == 0 || category == mod.ModType)) {
      passing.push_back(mod.ModName);
    }
  }
  mod_rows_.Reset(std::move(passing));
  ModSearchChange();
}

void DesignEditor::ModSearchChange() {
  mod_rows_.Matching(controls_.ModSearch.text, spare_rows_);
  window_.SetRows(controls_.ModList, spare_rows_);
}

void DesignEditor::ModificationShown() {
  const ModPtr* mod = catalogue.ModCatalogue.Find(controls_.ModList.SelectedText());
  if (mod) window_.SetText(controls_.Book, (*mod)->Book);
}

}  // namespace velk

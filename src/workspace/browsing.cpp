// Catalogue browsing: the kind, category and book filters, the search fields that
// narrow what the filters passed, the chassis, engine and modification lists, and what
// choosing a row of them does.
#include <array>

#include "script/pattern.h"
#include "workspace/main_window.h"

namespace velk {
namespace {

// A book filter's pattern: its selected text, or "*" for the rows that stand for every
// book ("All", and the master file's own name).
std::string BookPattern(const Control& filter) {
  const std::string& selected = filter.SelectedText();
  return selected == "All" || selected == kMasterBook ? "*" : selected;
}

bool BookPasses(const std::string& book, const std::string& pattern) {
  return pattern == "*" || MatchPattern(book, pattern).value_or(false);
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

void MainWindow::FillBookFilters() {
  // The selections raise the filters' handlers, and each filter change then runs once
  // more in its own right, as the window always did.
  auto fill = [this](Control& book_filter, Control& kind_filter, void (MainWindow::*book_filter_change)()) {
    window_.ClearRows(book_filter);
    window_.Select(kind_filter, 0);
    for (const auto& book : catalogue.BooksInUse) window_.AddRow(book_filter, book.item);
    window_.Select(book_filter, 0);
    (this->*book_filter_change)();
  };
  fill(Field("ChassisBookFilter"), Field("ChassisFilter"), &MainWindow::ChassisBookFilterChange);
  fill(Field("ModBookFilter"), Field("ModFilter"), &MainWindow::ModBookFilterChange);
}

void MainWindow::ChassisBookFilterChange() {
  chassis_book_pattern_ = BookPattern(Field("ChassisBookFilter"));
  ChassisFilter_change();
}

void MainWindow::ModBookFilterChange() {
  mod_book_pattern_ = BookPattern(Field("ModBookFilter"));
  RebuildModList();
}

void MainWindow::ChassisFilter_change() {
  std::vector<std::string> passing;
  const int kind_row = Field("ChassisFilter").selected;
  for (const auto& entry : catalogue.ChassisCatalogue) {
    const ChassisClass& chassis = *entry.item;
    if (BookPasses(chassis.Book, chassis_book_pattern_) && ChassisKindPasses(chassis, kind_row)) {
      passing.push_back(chassis.ChassisName);
    }
  }
  chassis_rows_.Reset(std::move(passing));
  ChassisSearchChange();
}

void MainWindow::ChassisSearchChange() {
  Control& list = Field("ChassisList");
  const std::string remembered = list.SelectedText();
  chassis_rows_.Matching(Field("ChassisSearch").text, spare_rows_);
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

void MainWindow::ChassisList_Click() {
  Control& chassis_list = Field("ChassisList");
  Control& engine_list = Field("EngineList");
  window_.SetText(Field("Chassis"), chassis_list.SelectedText());
  const std::string remembered_engine = engine_list.SelectedText();
  window_.ClearRows(engine_list);
  ChassisPtr* chassis = catalogue.ChassisCatalogue.Find(chassis_list.SelectedText());
  if (!chassis) return;
  const ChassisPtr held = *chassis;  // the handlers below may reload the catalogue
  for (const auto& engine : held->EngineC) window_.AddRow(engine_list, engine.item->EngineName);

  if (!engine_list.rows.empty()) {
    int position = 0;
    for (int row = 0; row < static_cast<int>(engine_list.rows.size()); ++row) {
      if (engine_list.rows[static_cast<std::size_t>(row)] == remembered_engine) position = row;
    }
    window_.Select(engine_list, position);
  }
  window_.SetCheck(Field("Drone"), held->Pilot == -1 ? 0 : 1);
  Recalc();
}

void MainWindow::EngineChosen() {
  window_.SetText(Field("Engine"), Field("EngineList").SelectedText());
  Recalc();
}

void MainWindow::RebuildModList() {
  std::vector<std::string> passing;
  const int category = ModCategory(Field("ModFilter"));
  for (const auto& entry : catalogue.ModCatalogue) {
    const ModClass& mod = *entry.item;
    if (BookPasses(mod.Book, mod_book_pattern_) && (category == 0 || category == mod.ModType)) {
      passing.push_back(mod.ModName);
    }
  }
  mod_rows_.Reset(std::move(passing));
  ModSearchChange();
}

void MainWindow::ModSearchChange() {
  mod_rows_.Matching(Field("ModSearch").text, spare_rows_);
  window_.SetRows(Field("ModList"), spare_rows_);
}

void MainWindow::ModificationShown() {
  const ModPtr* mod = catalogue.ModCatalogue.Find(Field("ModList").SelectedText());
  if (mod) window_.SetText(Field("Book"), (*mod)->Book);
}

}  // namespace velk

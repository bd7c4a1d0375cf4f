// Start-up, the New command and the book manager question.
#include "catalogue/book_manager.h"
#include "workspace/design_editor.h"

namespace velk {
namespace {

ChassisPtr DefaultChassis() {
  auto c = std::make_shared<ChassisClass>();
  c->ChassisName = "Sedan";
  c->Handling = 4;
  c->OffRoad = 8;
  c->Body = 2;
  c->Armour = 0;
  c->CF = 6;
  c->CFMax = 30;
  c->Seating = "2b + 2b";
  c->Entry = "2 + 1t";
  c->TOL = "N";
  c->Cost = 50;
  return c;
}

EnginePtr DefaultEngine() {
  auto e = std::make_shared<EngineClass>();
  e->EngineName = "Gasoline";
  e->Speed = 100;
  e->SpeedMax = 160;
  e->Accel = 8;
  e->AccelMax = 14;
  e->Load = 60;
  e->LoadMax = 300;
  e->Sig = 2;
  e->Economy = 8.0f;
  e->EconomyMax = 14.0f;
  e->Fuel = 60;
  e->Cost = 25;
  return e;
}

ModPtr DefaultMod() {
  auto m = std::make_shared<ModClass>();
  m->ModName = "Acceleration Increase";
  m->limit = "Accel < AccelMax + 1";
  m->expr = "Accel = Accel + Level;Cost = Cost + 2 * Level";
  m->Priority = 1;
  return m;
}

}  // namespace

void DesignEditor::StartUp() {
  books_on_demand_.clear();
  dummy_entries_.clear();
  LoadCatalogue([this](const std::string& text) { dialogs_.Message(text); });
  FillBookFilters();
  window_.SelectText(controls_.Time, "Design");
  Recalc();
}

Catalogue ReadCatalogue(const std::filesystem::path& program_folder) {
  Catalogue read;
  read.ProgramFolder = program_folder;
  CatalogueLoader(read, [](const std::string&) {}).LoadCatalogue(kMasterBook);
  return read;
}

void DesignEditor::ReloadCatalogue() {
  LoadCatalogue([](const std::string&) {});
  CatalogueReadAgain();
}

void DesignEditor::ReloadCatalogue(Catalogue read) {
  catalogue = std::move(read);
  edits_ = CatalogueEdits();
  AddDefaultRecords([](const std::string&) {});
  CatalogueReadAgain();
}

// The books read on demand are read again here, on the caller's thread: there are few of
// them, and the user asked for each.
void DesignEditor::CatalogueReadAgain() {
  // The chosen modifications are the old catalogue's records: none of them runs again
  // before the design is put back.
  SuppressRecalc = true;
  PutBackAdditions();
  FillBookFilters();
}

void DesignEditor::LoadCatalogue(const std::function<void(const std::string&)>& tell) {
  SuppressRecalc = false;
  edits_ = CatalogueEdits();
  catalogue.ProgramFolder = program_folder_;
  CatalogueLoader(catalogue, tell, load_listener).LoadCatalogue(kMasterBook);
  AddDefaultRecords(tell);
}

void DesignEditor::AddDefaultRecords(const std::function<void(const std::string&)>& tell) {
  if (catalogue.ChassisCatalogue.Empty()) {
    tell("No chasses found.");
    ChassisPtr sedan = DefaultChassis();
    catalogue.ChassisCatalogue.Add(sedan, sedan->ChassisName);
  }
  // The default engine goes to a chassis "Sedan" whenever one stands in the catalogue,
  // whether start-up made it or a book did.
  if (ChassisPtr* sedan = catalogue.ChassisCatalogue.Find("Sedan"); sedan && (*sedan)->EngineC.Empty()) {
    tell("No engines found");
    EnginePtr gasoline = DefaultEngine();
    AddEngineToCopy(*sedan, gasoline, gasoline->EngineName);
  }
  if (catalogue.ModCatalogue.Empty()) {
    tell("No modifications found.");
    ModPtr mod = DefaultMod();
    catalogue.ModCatalogue.Add(mod, mod->ModName);
  }
}

void DesignEditor::NewDesign() {
  // A new design is a new vehicle: nothing typed for the old one carries over.
  EndLevelEntry();
  SeatingOverride.clear();
  EntryOverride.clear();
  window_.SetText(controls_.VName, "Vehicle Name");
  window_.Select(controls_.ChassisList, 0);
  window_.Select(controls_.ChassisFilter, 0);
  ChassisFilter_change();
  window_.Select(controls_.ModList, 0);
  window_.Select(controls_.ModBookFilter, 0);
  ModBookFilterChange();
  for (MultiplierFields& multiplier : controls_.multipliers) window_.SetCheck(multiplier.check_box, 0);
  window_.ClearRows(controls_.Mods);
  ChosenMods.Clear();
  window_.SelectText(controls_.Time, "Design");
  Recalc();
}

bool DesignEditor::ManageBooks() {
  if (!dialogs_.AskYesNo("This will clear the current vehicle.  Continue?")) return false;
  RunBookManager();
  return true;
}

void DesignEditor::RunBookManager() {
  BookManager manager(catalogue, [this](const std::string& text) { dialogs_.Message(text); });
  manager.Open();
  dialogs_.ShowBookManager(manager);
  NewDesign();
  StartUp();
}

}  // namespace velk

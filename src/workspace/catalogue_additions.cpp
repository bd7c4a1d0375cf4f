// What a design's loading adds to the catalogue on the user's answers, kept so that
// reading the catalogue again after a file changed loses none of it.
#include <memory>

#include "workspace/design_editor.h"

namespace velk {

void DesignEditor::LoadBookOnDemand(const std::string& book, const ShowMessage& tell) {
  books_on_demand_.push_back(book);
  ReadBookOnDemand(book, tell);
}

void DesignEditor::ReadBookOnDemand(const std::string& book, const ShowMessage& tell) {
  catalogue.BooksInUse.Add(book, book);
  // The loader itself refuses a book name that would lead out of the program folder.
  CatalogueLoader(catalogue, tell).LoadBook(book);
}

void DesignEditor::AddDummyEntry(EntryKind kind, const std::string& name) {
  DummyEntry dummy{kind, name,
                   kind == EntryKind::Engine ? controls_.ChassisList.SelectedText() : std::string()};
  PutDummyEntry(dummy);
  dummy_entries_.push_back(std::move(dummy));
}

// A dummy stands in only where the catalogue lacks the entry; a dummy engine without its
// chassis is not kept.
void DesignEditor::PutDummyEntry(const DummyEntry& dummy) {
  switch (dummy.kind) {
    case EntryKind::Chassis: {
      auto chassis = std::make_shared<ChassisClass>();
      chassis->ChassisName = dummy.name;
      catalogue.ChassisCatalogue.Add(chassis, dummy.name);
      break;
    }
    case EntryKind::Engine: {
      auto engine = std::make_shared<EngineClass>();
      engine->EngineName = dummy.name;
      if (ChassisPtr* chassis = catalogue.ChassisCatalogue.Find(dummy.chassis))
        AddEngineToCopy(*chassis, engine, dummy.name);
      break;
    }
    case EntryKind::Mod: {
      auto mod = std::make_shared<ModClass>();
      mod->ModName = dummy.name;
      mod->Priority = 1;
      catalogue.ModCatalogue.Add(mod, dummy.name);
      break;
    }
  }
}

// In the order the user asked for them, as the design's loading met them; what the
// books now define themselves wins over a dummy.
void DesignEditor::PutBackAdditions() {
  const ShowMessage silent = [](const std::string&) {};
  for (const std::string& book : books_on_demand_) ReadBookOnDemand(book, silent);
  for (const DummyEntry& dummy : dummy_entries_) PutDummyEntry(dummy);
}

}  // namespace velk

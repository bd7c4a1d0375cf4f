// The design being edited, with the logic behind the window's controls: start-up and the
// window's commands, catalogue browsing and filters, recalculation, cost and multipliers,
// and the modification list with its levels. It works on the window model; the desktop
// program only draws it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/catalogue_edits.h"
#include "script/script_context.h"
#include "workspace/editor_controls.h"
#include "workspace/name_search.h"
#include "workspace/user_dialogs.h"
#include "workspace/window_model.h"

namespace velk {

class BreakdownRecorder;

// The catalogue of a program folder as a reload reads it, its messages unsaid. It touches
// no editor, so that the books may be read on a thread of their own.
Catalogue ReadCatalogue(const std::filesystem::path& program_folder);

class DesignEditor {
 public:
  DesignEditor(UserDialogs& dialogs, std::filesystem::path program_folder);
  DesignEditor(const DesignEditor&) = delete;
  DesignEditor& operator=(const DesignEditor&) = delete;

  WindowModel& Window() { return window_; }
  const WindowModel& Window() const { return window_; }
  Control& Field(std::string_view name) { return window_.Get(name); }
  const Control& Field(std::string_view name) const { return window_.Get(name); }
  // This window's own controls, each by its member; Field is for names that are data.
  EditorControls& Controls() { return controls_; }
  const EditorControls& Controls() const { return controls_; }
  UserDialogs& Dialogs() { return dialogs_; }
  ScriptContext& Scripts() { return script_context_; }

  // What the logic remembers besides its controls and the catalogue's records.
  struct Remembered {
    KeyedCollection<ModPtr> chosen_mods;
    ChassisPtr current_chassis;
    EnginePtr current_engine;
    bool suppress_recalc = false;
    std::string base_markup;
    std::string seating_override;
    std::string entry_override;
    std::string level_owner;
    bool operator_table_filled = false;
    KeyedCollection<ScriptValue> global_store;
    KeyedCollection<ScriptValue> local_store;
    std::string remembered_file_name;
    std::string chassis_book_pattern;
    std::string mod_book_pattern;
  };
  Remembered Remember() const;
  void Recall(const Remembered& remembered);

  // Makes this window a copy of the design that other shows: every control's state (the
  // handlers stay this window's own), the same catalogue records, edits of its own and
  // all the logic remembers.
  void CopyDesignFrom(const DesignEditor& other);

  // The level a modification was last used at in this window, else its book's.
  std::int16_t LevelOf(const ModClass& mod) const { return edits_.LevelOf(mod); }
  void UseAtLevel(const ModPtr& mod, std::int16_t level) { edits_.SetLevel(mod, level); }
  // What the design's use wrote beside the catalogue; a trial on a copy rolls it back.
  CatalogueEdits& Edits() { return edits_; }

  // Start-up, commands and the book manager question.
  void StartUp();
  // Start-up's reading of the catalogue again, with what start-up would say left unsaid:
  // the catalogue checker tells it, with each place. What the design's loading added
  // stays (see below). Nothing recalculates until the caller puts the design back, with
  // the new records, and recalculates once.
  void ReloadCatalogue();
  // The same with the catalogue that ReadCatalogue read from this editor's program folder.
  void ReloadCatalogue(Catalogue read);

  // What the user's answers to a design's loading add to the catalogue: a book read on
  // demand, a dummy entry standing in for one the catalogue lacks (an engine goes to the
  // chassis selected). Both last until the books are chosen again (start-up, the book
  // manager); reading the catalogue again after a file changed puts them back.
  enum class EntryKind { Chassis, Engine, Mod };
  void LoadBookOnDemand(const std::string& book, const ShowMessage& tell);
  void AddDummyEntry(EntryKind kind, const std::string& name);
  void NewDesign();
  // Asks before the design is cleared; false when the user answered No.
  bool ManageBooks();
  // The book manager, then the design cleared and the catalogue read again.
  void RunBookManager();

  // Catalogue browsing and filters.
  void FillBookFilters();
  // The same, keeping the named chassis in the list: the book filter passes every book
  // when its first row would hide it.
  void FillBookFiltersShowing(const std::string& chassis_name);
  // Brings a chassis of the catalogue into ChassisList whatever the filters showed,
  // widening them as far as needed: an opened design shows its own chassis.
  void BringChassisIntoList(const std::string& name);
  void ChassisBookFilterChange();
  void ChassisFilter_change();
  // Narrows the rows the filters passed to those containing the search field's text.
  void ChassisSearchChange();
  void ChassisList_Click();
  void EngineChosen();
  void ModBookFilterChange();
  void RebuildModList();
  void ModSearchChange();
  void ModificationShown();

  // Recalculation and cost.
  void Recalc();
  void Recalc_Cost();
  // Records how every recalculation from now on reaches each shown value; the recorder
  // must outlive the window or be taken off with nullptr.
  void RecordBreakdown(BreakdownRecorder* recorder);

  // The modification list and levels.
  void AddModification();
  void RemoveModification();
  void ModsClick();
  // A level typed into the Level field and not yet committed: committed before the
  // design is saved or exported, dropped when a new or loaded design replaces it.
  void CommitPendingLevel();
  void EndLevelEntry();

  Catalogue catalogue;
  KeyedCollection<ModPtr> ChosenMods;
  ChassisPtr CurrentChassis;
  EnginePtr CurrentEngine;
  bool SuppressRecalc = false;
  std::string BaseMarkup;
  std::string SeatingOverride;
  std::string EntryOverride;
  std::string LevelOwner;
  ScriptState script_state;
  // The file name that the common dialog chose last, as a full path.
  std::string remembered_file_name;
  // How deeply recalculations are nested through the window's reactions.
  int recalc_depth = 0;
  // Hears where start-up's catalogue load found each record; only the checker listens.
  LoadListener* load_listener = nullptr;
  // Records the recalculations' steps, when anyone asked for them.
  BreakdownRecorder* breakdown = nullptr;

 private:
  void LoadCatalogue(const std::function<void(const std::string&)>& tell);
  // The built-in records that an empty catalogue gets, each told.
  void AddDefaultRecords(const std::function<void(const std::string&)>& tell);
  // What every reading of the catalogue again ends with.
  void CatalogueReadAgain();
  void ReadBookOnDemand(const std::string& book, const ShowMessage& tell);
  struct DummyEntry {
    EntryKind kind;
    std::string name;
    std::string chassis;  // an engine's
  };
  void PutDummyEntry(const DummyEntry& dummy);
  void PutBackAdditions();
  void ConnectHandlers();
  // Runs handler whenever control changes.
  void On(Control& control, void (DesignEditor::*handler)());
  void ConnectCostHandlers();
  void ConnectModListHandlers();
  void ConnectSearchHandlers();
  void ApplyModifications();
  void ShowSelectedModification();
  void ShowLevelFor(bool selected);
  void ShowVisibility();
  void ShowLimitColours();
  void Recalc_Strict();
  void LevelChange();
  void StepLevel(int change);
  void ColourLevelByLimit(const ModPtr* mod);
  void CommitTypedLevel(bool on_enter);
  void CommitOverride(Control& control, std::string ChassisClass::*chassis_field, std::string& override_text);

  UserDialogs& dialogs_;
  std::filesystem::path program_folder_;
  WindowModel window_;
  EditorControls controls_{window_};
  CatalogueEdits edits_;
  ScriptContext script_context_;
  // The book filters' patterns ("*" or a book's name).
  std::string chassis_book_pattern_ = "*";
  std::string mod_book_pattern_ = "*";
  // What the filters passed, before the search fields narrow it.
  SearchableRows chassis_rows_;
  SearchableRows mod_rows_;
  // The rows a list had before its last narrowing, whose strings the next one reuses.
  std::vector<std::string> spare_rows_;
  // Whether the Level field has the focus, and so may hold a level being typed.
  bool level_has_focus_ = false;
  // The books read on demand and the dummy entries, in the order the user asked for them.
  std::vector<std::string> books_on_demand_;
  std::vector<DummyEntry> dummy_entries_;
};

// A Seating or Entry text as the user's own: the text when it differs from the chassis's,
// else empty, so that the chassis's text goes on following the chassis.
std::string OwnText(const std::string& text, const std::string& chassis_text);

}  // namespace velk

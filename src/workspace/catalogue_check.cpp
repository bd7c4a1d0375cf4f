#include "workspace/catalogue_check.h"

#include <map>
#include <set>
#include <utility>

#include "catalogue/catalogue.h"
#include "script/script_check.h"
#include "text/message_text.h"
#include "workspace/design_editor.h"
#include "workspace/preview_session.h"

namespace velk {
namespace {

std::string PlaceText(const SourcePlace& place) { return place.file + ":" + std::to_string(place.line); }

std::string Describe(LoadListener::RecordKind kind, const std::string& name, const std::string& chassis) {
  switch (kind) {
    case LoadListener::RecordKind::Chassis:
      return "chassis " + QuotedForMessage(name);
    case LoadListener::RecordKind::Engine:
      return "engine " + QuotedForMessage(name) + " of chassis " + QuotedForMessage(chassis);
    default:
      return "modification " + QuotedForMessage(name);
  }
}

// Hears the loader: where each record was first defined, the later ones that it
// dropped in their favour, and its failures and warnings.
class LoadRecorder : public LoadListener {
 public:
  LoadRecorder(std::vector<Finding>& findings, std::vector<std::string> book_files)
      : findings_(findings), book_files_(std::move(book_files)) {}

  void BookOpened(const std::filesystem::path& file) override {
    record_lines_.try_emplace(file.filename().string());
  }

  void RecordRead(RecordKind kind, const std::string& name, const std::string& chassis,
                  const std::filesystem::path& file, int line, bool kept) override {
    record_lines_[file.filename().string()].insert(line);
    const std::string what = Describe(kind, name, chassis);
    const SourcePlace place{file.filename().string(), line, 0};
    const auto [first, first_time] = first_places_.try_emplace(FoldCase(what), place);
    // A book read again meets its own records again: no second definition of anything.
    if (kept || first->second == place) return;
    findings_.push_back(
        {place, Severity::Note, what + " is dropped: it is already defined at " + PlaceText(first->second)});
  }

  void ScriptsRead(const std::string& mod, const SourcePlace& limit, const SourcePlace& effect) override {
    scripts_.try_emplace(FoldCase(mod), ScriptPlaces{limit, effect});
  }

  void Problem(const Finding& finding) override { findings_.push_back(finding); }
  void MessageShown() override { ++messages_shown_; }

  // The loader passes over a book whose file is missing without a word, as the program
  // must; to an author it is a book that he meant to be read.
  void BookNamed(const std::string& book, const SourcePlace& named_at,
                 const std::optional<std::filesystem::path>& file) override {
    if (!file) {
      findings_.push_back({named_at, Severity::Warning,
                           "the book " + QuotedForMessage(book) + " has no file " +
                               QuotedForMessage(book + ".dat") + " in the program folder and is not read" +
                               BookSuggestion(book)});
      return;
    }
    const std::string file_name = file->filename().string();
    if (file_name != book + ".dat") {
      findings_.push_back({named_at, Severity::Note,
                           "the book " + QuotedForMessage(book) + " is read from " + QuotedForMessage(file_name) +
                               ", whose name differs in letter case"});
    }
  }

  // Where a record was defined; no place for the records that start-up made itself.
  SourcePlace PlaceOf(RecordKind kind, const std::string& name) const {
    auto found = first_places_.find(FoldCase(Describe(kind, name, "")));
    return found == first_places_.end() ? SourcePlace{} : found->second;
  }
  struct ScriptPlaces {
    SourcePlace limit;
    SourcePlace effect;
  };
  // Where a modification's scripts begin; nothing for one that start-up made itself.
  const ScriptPlaces* ScriptsOf(const std::string& mod) const {
    auto found = scripts_.find(FoldCase(mod));
    return found == scripts_.end() ? nullptr : &found->second;
  }

  // Where the modification's script that failed stands, at the token that failed it;
  // the modification's line when the script is not its own (a nested run's).
  SourcePlace PlaceOfFailure(const ModClass& mod, const FailureReason& failure) const {
    const ScriptPlaces* scripts = ScriptsOf(mod.ModName);
    if (!scripts) return PlaceOf(RecordKind::Mod, mod.ModName);
    if (failure.script == mod.limit) return PlaceWithin(scripts->limit, failure.script, failure.offset);
    if (failure.script == mod.expr) return PlaceWithin(scripts->effect, failure.script, failure.offset);
    return PlaceOf(RecordKind::Mod, mod.ModName);
  }
  // How many of the messages that the load showed were its failures.
  std::size_t MessagesShown() const { return messages_shown_; }
  // The files of the books read, each with the lines of its records: a book read again
  // reads the same records.
  const std::map<std::string, std::set<int>>& RecordLines() const { return record_lines_; }

 private:
  // The book whose file is nearest to the name, as a suggestion.
  std::string BookSuggestion(const std::string& book) const {
    std::vector<std::string> books;
    for (const std::string& file : book_files_) books.push_back(file.substr(0, file.size() - 4));
    const std::string nearest = NearestName(book, books, true);
    return nearest.empty() ? "" : "; did you mean " + QuotedForMessage(nearest) + "?";
  }

  std::vector<Finding>& findings_;
  std::vector<std::string> book_files_;  // the "*.dat" files of the program folder
  std::map<std::string, SourcePlace> first_places_;
  std::map<std::string, ScriptPlaces> scripts_;
  std::map<std::string, std::set<int>> record_lines_;
  std::size_t messages_shown_ = 0;
};

// A message on one line of the checker's output.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

// 'A', 'A' and 'B', 'A', 'B' and 'C'; beyond three names, how many more.
std::string NameList(const std::vector<std::string>& names) {
  constexpr std::size_t kShown = 3;
  std::string list;
  const std::size_t shown = std::min(names.size(), kShown);
  for (std::size_t i = 0; i < shown; ++i) {
    if (i > 0) list += i + 1 == shown && names.size() <= kShown ? " and " : ", ";
    list += QuotedForMessage(names[i]);
  }
  if (names.size() > kShown) list += " and " + std::to_string(names.size() - kShown) + " more";
  return list;
}

// Every script of every modification read without running it. Gives the modifications
// found faulty, whose failures in the trials would only repeat what was found; those
// with any problem go to doubted, whose trials would say again that they do nothing.
std::set<std::string> CheckScripts(const DesignEditor& window, const LoadRecorder& places,
                                   std::set<std::string>& doubted, std::vector<Finding>& findings) {
  std::set<std::string> faulty;
  KnownNames names;
  for (const auto& control : window.Window().Controls()) names.AddWindowField(control->name);
  for (const auto& entry : window.catalogue.ModCatalogue) {
    CollectGlobalAssignments(entry.item->limit, names.global_variables);
    CollectGlobalAssignments(entry.item->expr, names.global_variables);
  }
  for (const auto& entry : window.catalogue.ModCatalogue) {
    const ModClass& mod = *entry.item;
    const LoadRecorder::ScriptPlaces* scripts = places.ScriptsOf(mod.ModName);
    if (!scripts) continue;
    auto check = [&](const std::string& script, ScriptRole role, const SourcePlace& start) {
      for (ScriptProblem& problem : CheckScript(script, role, names)) {
        if (problem.severity == Severity::Error) faulty.insert(FoldCase(mod.ModName));
        doubted.insert(FoldCase(mod.ModName));
        findings.push_back(
            {PlaceWithin(start, script, problem.offset), problem.severity, std::move(problem.reason)});
      }
    };
    check(mod.limit, ScriptRole::Limit, scripts->limit);
    check(mod.expr, ScriptRole::Effect, scripts->effect);
  }
  return faulty;
}

// The recalculation applies modifications by counting their priority up from 1: one
// below 1 is never reached, and choosing it stops every recalculation when the count runs
// out. Its trials would only repeat that, so it counts as faulty.
void CheckPriorities(const DesignEditor& window, const LoadRecorder& places, std::set<std::string>& faulty,
                     std::vector<Finding>& findings) {
  for (const auto& entry : window.catalogue.ModCatalogue) {
    const ModClass& mod = *entry.item;
    if (mod.Priority >= 1 || !places.ScriptsOf(mod.ModName)) continue;
    faulty.insert(FoldCase(mod.ModName));
    findings.push_back({places.PlaceOf(LoadListener::RecordKind::Mod, mod.ModName), Severity::Error,
                        "modification " + QuotedForMessage(mod.ModName) + " has the priority " +
                            std::to_string(mod.Priority) +
                            ", below 1: it is never applied, and a design that chooses it stops at every "
                            "recalculation"});
  }
}

// How a modification fared on the chassis it was tried on without failing.
struct TrialOutcome {
  int tried = 0;
  int limit_unmet = 0;
  int unchanged = 0;  // nothing the window shows changed
  bool failed = false;
};

// A modification that no trial put to use, though it ran without failing: its limit is
// met on no chassis, or its effect changes nothing on any. A script that reads what
// other modifications set may be met or change something beside them, an effect that
// reads the level may at another level, and one that writes a record shows it at the
// next recalculation: the trials of one alone do not judge them.
void TellUnused(const DesignEditor& window, const LoadRecorder& places, const std::set<std::string>& doubted,
                const std::map<std::string, TrialOutcome>& outcomes, std::vector<Finding>& findings) {
  for (const auto& [name, outcome] : outcomes) {
    const ModPtr* mod = window.catalogue.ModCatalogue.Find(name);
    const LoadRecorder::ScriptPlaces* scripts = places.ScriptsOf(name);
    if (outcome.failed || outcome.tried == 0 || !mod || !scripts || doubted.contains(FoldCase(name)))
      continue;
    const std::string at_level = " at its starting level " + std::to_string((*mod)->Level);
    // An empty limit is how an author writes none, though the window never counts it met.
    const bool limit_written = !(*mod)->limit.empty();
    if (limit_written && outcome.limit_unmet == outcome.tried) {
      if (!WhatScriptReaches((*mod)->limit).other_modifications) {
        findings.push_back(
            {scripts->limit, Severity::Warning,
             "modification " + QuotedForMessage(name) + " meets its limit on no chassis" + at_level});
      }
    } else if (outcome.unchanged == outcome.tried && !(*mod)->expr.empty()) {
      const ScriptReach reach = WhatScriptReaches((*mod)->expr);
      if (!reach.other_modifications && !reach.level && !reach.record_writes) {
        findings.push_back({scripts->effect, Severity::Warning,
                            "the effect of modification " + QuotedForMessage(name) +
                                " changes no value, cost or markup on any chassis" + at_level});
      }
    }
  }
}

// Each modification alone, at its starting level, on each chassis with its first engine,
// tried on the preview engine: a modification's effect that writes a record field is
// undone before the next one is tried, as in the previews of what fits. A failure is
// one finding, with every chassis it happens on.
void TryModifications(DesignEditor& window, const LoadRecorder& places, const std::set<std::string>& faulty,
                      const std::set<std::string>& doubted, std::stop_token stop,
                      std::vector<Finding>& findings) {
  WindowModel& model = window.Window();
  model.SelectText(window.Controls().ChassisBookFilter, "All");
  model.Select(window.Controls().ChassisFilter, 0);

  std::vector<ChassisPtr> chassis_list;
  for (const auto& entry : window.catalogue.ChassisCatalogue) chassis_list.push_back(entry.item);
  // The chassis that each failure of each modification happens on.
  struct Failure {
    std::string mod;
    SourcePlace place;
    std::string reason;
    auto operator<=>(const Failure&) const = default;
  };
  std::map<Failure, std::vector<std::string>> failures;
  std::map<std::string, TrialOutcome> outcomes;
  for (const ChassisPtr& chassis : chassis_list) {
    if (stop.stop_requested()) break;
    if (chassis->EngineC.Empty()) {
      findings.push_back({places.PlaceOf(LoadListener::RecordKind::Chassis, chassis->ChassisName),
                          Severity::Warning,
                          "chassis " + QuotedForMessage(chassis->ChassisName) + " has no engine"});
      continue;
    }
    // The window and the trials' scratch copy take this chassis alone: a list of every
    // chassis, or their records, copied for each one would make the check grow with the
    // square of the catalogue. The chassis list then holds this one row, which the
    // refilling selects.
    KeyedCollection<ChassisPtr> alone;
    alone.Add(chassis, chassis->ChassisName);
    std::swap(window.catalogue.ChassisCatalogue, alone);
    window.ChassisFilter_change();
    model.SelectText(window.Controls().EngineList, chassis->EngineC.At(1)->EngineName);
    PreviewSession trials(window);
    std::swap(window.catalogue.ChassisCatalogue, alone);
    while (!trials.Done() && !stop.stop_requested()) {
      const Preview tried = trials.Next();
      // A modification whose record lost its fields to an unclosed quote was told of as such.
      if (faulty.contains(FoldCase(tried.mod)) || !places.ScriptsOf(tried.mod)) continue;
      TrialOutcome& outcome = outcomes[tried.mod];
      if (tried.verdict != Verdict::Error) {
        ++outcome.tried;
        if (tried.verdict == Verdict::Limit) ++outcome.limit_unmet;
        if (tried.changes.empty()) ++outcome.unchanged;
        continue;
      }
      outcome.failed = true;
      const ModPtr* mod = window.catalogue.ModCatalogue.Find(tried.mod);
      Failure failure{tried.mod, places.PlaceOf(LoadListener::RecordKind::Mod, tried.mod),
                      OneLine(tried.reason)};
      if (mod && tried.failure) {
        failure.place = places.PlaceOfFailure(**mod, *tried.failure);
        failure.reason += ": " + OneLine(tried.failure->reason);
      }
      failures[failure].push_back(chassis->ChassisName);
    }
  }
  for (const auto& [failure, chassis_names] : failures) {
    findings.push_back({failure.place, Severity::Error,
                        "modification " + QuotedForMessage(failure.mod) + " on chassis " +
                            NameList(chassis_names) + ": " + failure.reason});
  }
  // Trials cut short say nothing of the chassis not tried.
  if (!stop.stop_requested()) TellUnused(window, places, doubted, outcomes, findings);
}

// On a system that ignores letter case two such files would be one; which one a book
// line reads here depends on the exact name it gives.
void CheckBookFileNames(const std::vector<std::string>& book_files, std::vector<Finding>& findings) {
  std::map<std::string, std::string> first_of_name;
  for (const std::string& file : book_files) {
    const auto [first, first_time] = first_of_name.try_emplace(FoldCase(file), file);
    if (first_time) continue;
    findings.push_back({{file, 0, 0},
                        Severity::Warning,
                        QuotedForMessage(first->second) + " and " + QuotedForMessage(file) +
                            " differ only in letter case: where case is ignored they are one file"});
  }
}

// The books asked for that start-up did not read, each read as a last book line of the
// master file would read it.
void ReadBooksAskedFor(DesignEditor& window, const BooksToCheck& books,
                       const std::vector<std::string>& book_files, LoadListener& recorder) {
  CatalogueLoader loader(
      window.catalogue, [](const std::string&) {}, &recorder);
  bool read = false;
  for (const std::string& file : books.all ? book_files : books.files) {
    const std::string book = std::filesystem::path(file).stem().string();
    if (FoldCase(book) == FoldCase(kMasterBook) || window.catalogue.BooksInUse.Find(book)) continue;
    loader.LoadBook(book);
    read = true;
  }
  if (read) window.FillBookFilters();
}

}  // namespace

CatalogueChecked CheckBooks(const std::filesystem::path& program_folder, const BooksToCheck& books,
                            std::stop_token stop) {
  CatalogueChecked checked;
  std::vector<Finding>& findings = checked.findings;
  const std::vector<std::string> book_files = BookFileNames(program_folder);
  CheckBookFileNames(book_files, findings);
  LoadRecorder recorder(findings, book_files);
  ScriptedDialogs dialogs;
  DesignEditor window(dialogs, program_folder);
  window.load_listener = &recorder;
  window.StartUp();
  window.load_listener = nullptr;
  // After the load's own failures, start-up tells of the defaults it put in an empty
  // catalogue.
  const std::string master_file = std::string(kMasterBook) + ".dat";
  for (std::size_t i = recorder.MessagesShown(); i < dialogs.messages.size(); ++i)
    findings.push_back({{master_file, 0, 0}, Severity::Warning, OneLine(dialogs.messages[i])});
  ReadBooksAskedFor(window, books, book_files, recorder);
  std::set<std::string> doubted;
  std::set<std::string> faulty = CheckScripts(window, recorder, doubted, findings);
  CheckPriorities(window, recorder, faulty, findings);
  TryModifications(window, recorder, faulty, doubted, stop, findings);
  SortFindings(findings);

  const std::set<std::string> given(books.files.begin(), books.files.end());
  if (!given.empty())
    std::erase_if(findings, [&given](const Finding& finding) { return !given.contains(finding.place.file); });
  for (const auto& [file, lines] : recorder.RecordLines()) {
    if (!given.empty() && !given.contains(file)) continue;
    ++checked.books;
    checked.records += static_cast<int>(lines.size());
  }
  return checked;
}

std::vector<Finding> CheckCatalogue(const std::filesystem::path& program_folder, std::stop_token stop) {
  return CheckBooks(program_folder, {}, stop).findings;
}

}  // namespace velk

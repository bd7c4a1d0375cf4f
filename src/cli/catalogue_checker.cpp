#include "cli/catalogue_checker.h"

#include <map>

#include "catalogue/catalogue.h"
#include "text/message_text.h"
#include "workspace/main_window.h"
#include "workspace/preview_session.h"

namespace velk::cli {
namespace {

std::string Place(const std::filesystem::path& file, int line) {
  return file.filename().string() + ":" + std::to_string(line);
}

// Remembers where each record was first defined and reports the later ones that the
// loader dropped in its favour.
class DefinitionRecorder : public LoadListener {
 public:
  explicit DefinitionRecorder(std::vector<std::string>& problems) : problems_(problems) {}

  void RecordRead(RecordKind kind, const std::string& name, const std::string& chassis,
                  const std::filesystem::path& file, int line, bool kept) override {
    const std::string what = Describe(kind, name, chassis);
    const std::string key = FoldCase(what);
    if (kept) {
      first_places_.emplace(key, Place(file, line));
      return;
    }
    auto first = first_places_.find(key);
    problems_.push_back(Place(file, line) + ": " + what + " is dropped: it is already defined" +
                        (first == first_places_.end() ? "" : " at " + first->second));
  }

  // Where a record was defined, as the start of a problem's line; empty for the
  // records that start-up made itself.
  std::string PlaceOf(RecordKind kind, const std::string& name) const {
    auto found = first_places_.find(FoldCase(Describe(kind, name, "")));
    return found == first_places_.end() ? "" : found->second + ": ";
  }

 private:
  static std::string Describe(RecordKind kind, const std::string& name, const std::string& chassis) {
    switch (kind) {
      case RecordKind::Chassis:
        return "chassis " + QuotedForMessage(name);
      case RecordKind::Engine:
        return "engine " + QuotedForMessage(name) + " of chassis " + QuotedForMessage(chassis);
      default:
        return "modification " + QuotedForMessage(name);
    }
  }

  std::vector<std::string>& problems_;
  std::map<std::string, std::string> first_places_;
};

// Each modification alone, at its starting level, on each chassis with its first engine,
// tried on the preview engine: a modification's effect that writes a record field is
// undone before the next one is tried, as in the previews of what fits.
void CheckScripts(MainWindow& window, const DefinitionRecorder& places, std::vector<std::string>& problems) {
  WindowModel& model = window.Window();
  model.SelectText(window.Field("ChassisBookFilter"), "All");
  model.Select(window.Field("ChassisFilter"), 0);

  std::vector<ChassisPtr> chassis_list;
  for (const auto& entry : window.catalogue.ChassisCatalogue) chassis_list.push_back(entry.item);
  for (const ChassisPtr& chassis : chassis_list) {
    if (chassis->EngineC.Empty()) {
      problems.push_back(places.PlaceOf(LoadListener::RecordKind::Chassis, chassis->ChassisName) +
                         "chassis " + QuotedForMessage(chassis->ChassisName) + " has no engine");
      continue;
    }
    model.SelectText(window.Field("ChassisList"), chassis->ChassisName);
    model.SelectText(window.Field("EngineList"), chassis->EngineC.At(1)->EngineName);
    PreviewSession trials(window);
    while (!trials.Done()) {
      const Preview tried = trials.Next();
      if (tried.verdict != Verdict::Error) continue;
      std::string one_line = tried.reason;
      for (char& c : one_line) {
        if (c == '\n' || c == '\r') c = ' ';
      }
      problems.push_back(places.PlaceOf(LoadListener::RecordKind::Mod, tried.mod) + "modification " +
                         QuotedForMessage(tried.mod) + " on chassis " + QuotedForMessage(chassis->ChassisName) +
                         ": " + one_line);
    }
  }
}

}  // namespace

std::vector<std::string> CheckCatalogue(const std::filesystem::path& program_folder) {
  std::vector<std::string> problems;
  DefinitionRecorder places(problems);
  ScriptedDialogs dialogs;
  MainWindow window(dialogs, program_folder);
  window.load_listener = &places;
  window.StartUp();
  // Start-up's messages are the loader's failures and the defaults it had to add.
  for (const std::string& message : dialogs.messages) problems.push_back(message);
  window.load_listener = nullptr;
  CheckScripts(window, places, problems);
  return problems;
}

}  // namespace velk::cli

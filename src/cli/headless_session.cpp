/*
 * Runs a DesignEditor with scripted dialogs in place of a user. The constructor does the whole
 * start-up and keeps a failure as an exit status, so callers look at StartFailure before they open
 * a design. Messages gather in dialogs_, from which Reported later tells whether something failed.
 */
#include "cli/headless_session.h"

#include "files/design_file.h"

namespace velk::cli {

HeadlessSession::HeadlessSession(const CommandLine& command_line, std::ostream& err, BreakdownRecorder* recorder) {
  dialogs_.echo = &err;
  // The separator goes first: the window's own number texts are written in it.
  const bool arguments_ok =
      ApplyDecimalSeparator(command_line, err) && QueueAnswers(command_line, dialogs_, err);
  // Arguments that failed start nothing: the user's data folder is not set up for them.
  const std::filesystem::path folder =
      arguments_ok ? ProgramFolder(command_line, err, folder_reported_) : std::filesystem::path();
  // Built even after a failure, with an empty folder for wrong arguments, because Window()
  // dereferences the pointer without a test.
  window_ = std::make_unique<DesignEditor>(dialogs_, folder);
  // Set before StartUp, or the recorder would miss the first recalculations.
  window_->RecordBreakdown(recorder);
  if (!arguments_ok) {
    start_failure_ = kExitUsage;
  } else if (!CheckProgramFolder(folder, err)) {
    start_failure_ = kExitProblems;
  } else {
    window_->StartUp();
  }
}

// Failures are known only by how their message begins, so rewording such a message changes the
// exit status of the commands.
bool HeadlessSession::Reported() const {
  if (folder_reported_) return true;
  for (const std::string& message : dialogs_.messages) {
    if (message.starts_with("Error ") || message.starts_with("The book name ")) return true;
  }
  return false;
}

void PrintWindow(DesignEditor& window, std::ostream& out) {
  for (const auto& control : window.Window().Controls()) {
    std::string flags;
    // Joins the names with commas: a hidden control with a warning gives "hidden,warning", and one
    // with nothing set leaves the last column empty.
    auto flag = [&](bool set, const char* name) {
      if (!set) return;
      if (!flags.empty()) flags += ',';
      flags += name;
    };
    flag(!control->visible, "hidden");
    flag(!control->enabled, "disabled");
    flag(control->warning, "warning");
    out << EscapeText(control->name) << '\t' << EscapeText(WindowModel::ValueText(*control)) << '\t' << flags
        << '\n';
  }
  for (const auto& entry : window.ChosenMods) {
    out << "mod\t" << EscapeText(entry.item->ModName) << '\t' << window.LevelOf(*entry.item) << '\n';
  }
}

std::optional<int> HeadlessSession::OpenToWrite(const std::filesystem::path& file, const std::string& refusal) {
  const int default_answers = dialogs_.answered_by_default;
  const DesignFileResult opened = OpenDesignFile(*window_, file);
  // A load that stopped has told why, as a message.
  if (!opened.done) return kExitProblems;
  // Entries left out stop the writing only if the count of default answers rose during this load;
  // if it went from 0 to 0, --answer decided about them all.
  if (opened.left_out.empty() || dialogs_.answered_by_default == default_answers) return std::nullopt;
  std::string left_out;
  // Entries A and B become "A, B" inside the message's brackets.
  for (const std::string& entry : opened.left_out) left_out += (left_out.empty() ? "" : ", ") + entry;
  dialogs_.Message(refusal + ": the design was read only in part (" + left_out +
                   "); --answer decides about its entries.");
  return kExitProblems;
}

bool HeadlessSession::OpenNamedDesign(const CommandLine& command_line) {
  if (command_line.positional.empty()) return true;
  return OpenDesignFile(*window_, command_line.positional.front()).done;
}

}  // namespace velk::cli

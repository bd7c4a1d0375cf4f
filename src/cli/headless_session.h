// The main window without its window: start-up exactly as the desktop program does it,
// with messages escaped to the error stream and questions answered from --answer.
#pragma once

#include <memory>
#include <optional>
#include <ostream>

#include "cli/command_line.h"
#include "workspace/design_editor.h"

namespace velk::cli {

class HeadlessSession {
 public:
  // A recorder, when given, records every recalculation from before start-up on.
  HeadlessSession(const CommandLine& command_line, std::ostream& err, BreakdownRecorder* recorder = nullptr);
  // Nothing when the session started; after a message, the exit status when it could
  // not: a usage error for a wrong --decimal value or --answer word, a failure for a
  // missing or unreadable folder.
  std::optional<int> StartFailure() const { return start_failure_; }
  // Whether any message has told of a failure so far, start-up's included: a file that
  // could not be copied into the user's folder, a book that could not be read, a
  // statement or an expression that failed, an export that stopped. Notices, such as
  // start-up's defaults for an empty catalogue or a design's entry found in another
  // book, are no failures.
  bool Reported() const;
  // Opens the design file that the command line names, when it names one, as Open does.
  // False when the load stopped early: it has told why, as a message, and left the
  // design it restored so far, as the window would.
  bool OpenNamedDesign(const CommandLine& command_line);
  // Opens a design file to write it elsewhere (save, export): nothing when the window
  // holds the file's whole design, or one whose entries the user decided about with
  // --answer; otherwise the exit status, after a message that begins with refusal and
  // names what the questions answered by default left out.
  std::optional<int> OpenToWrite(const std::filesystem::path& file, const std::string& refusal);
  DesignEditor& Window() { return *window_; }
  ScriptedDialogs& Dialogs() { return dialogs_; }

 private:
  ScriptedDialogs dialogs_;
  std::unique_ptr<DesignEditor> window_;
  std::optional<int> start_failure_;
  // Whether a file of the installed catalogue could not be brought into the user's folder.
  bool folder_reported_ = false;
};

// Each control as name, value text and flags (hidden, disabled, warning), then each
// chosen modification with its level.
void PrintWindow(DesignEditor& window, std::ostream& out);

}  // namespace velk::cli

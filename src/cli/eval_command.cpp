// velk-cli eval: scripts run against the window after start-up, or after a design file
// was opened into it, as the export runs its template fields; for catalogue authors
// who try out a modification's scripts.
#include "cli/commands.h"
#include "cli/headless_session.h"
#include "files/design_file.h"
#include "script/script_runner.h"
#include "text/number_text.h"

namespace velk::cli {

int EvalCommand(const Args& args, std::ostream& out, std::ostream& err) {
  auto command_line = ParseCommandLine(args, {"--folder", "--answer", "--design", "--decimal"}, err);
  if (!command_line || command_line->positional.empty()) {
    err << "eval takes one or more scripts\n";
    return kExitUsage;
  }
  HeadlessSession session(*command_line, err);
  if (const std::optional<int> failure = session.StartFailure()) return *failure;
  if (const std::string* design = command_line->Last("--design")) {
    // A load that stopped has told why, as a message.
    if (!OpenDesignFile(session.Window(), *design).done) return kExitProblems;
  }
  // Failing statements show their message on err, followed by why, and the run goes on,
  // as in the window; the exit status tells that there were some, or that start-up
  // reported a failure.
  session.Dialogs().explain = &err;
  const std::size_t messages_before = session.Dialogs().messages.size();
  for (const std::string& script : command_line->positional) {
    try {
      out << EscapeText(ResultText(RunScript(session.Window().Scripts(), script))) << '\n';
    } catch (const ScriptRunFailure& failure) {
      err << EscapeText(failure.what()) << '\n';
      return kExitProblems;
    }
  }
  const bool scripts_failed = session.Dialogs().messages.size() != messages_before;
  return scripts_failed || session.Reported() ? kExitProblems : kExitOk;
}

}  // namespace velk::cli

#include "cli/headless_session.h"

namespace velk::cli {

HeadlessSession::HeadlessSession(const CommandLine& command_line, std::ostream& err) {
  dialogs_.echo = &err;
  // The separator goes first: the window's own number texts are written in it.
  ready_ = ApplyDecimalSeparator(command_line, err) && QueueAnswers(command_line, dialogs_, err);
  window_ = std::make_unique<MainWindow>(dialogs_, ProgramFolder(command_line, err));
  if (ready_) window_->StartUp();
}

void PrintWindow(MainWindow& window, std::ostream& out) {
  for (const auto& control : window.Window().Controls()) {
    std::string flags;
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
    out << "mod\t" << EscapeText(entry.item->ModName) << '\t' << entry.item->Level << '\n';
  }
}

}  // namespace velk::cli

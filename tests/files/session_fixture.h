// A design session on the design tests' catalogue, with its recovery files in a folder
// of the test's own and the running processes chosen by the test.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "design_fixture.h"
#include "files/design_session.h"
#include "files/design_text.h"
#include "workspace/design_apply.h"

namespace velk::test {

class SessionTest : public DesignTest {
 protected:
  static constexpr long kThisProcess = 100;

  void SetUp() override {
    folder.CopyFixture("design-catalogue");
    window = std::make_unique<DesignEditor>(dialogs, folder.Path());
    session = std::make_unique<DesignSession>(*window, &recovery);
    session->StartUp();
    dialogs.messages.clear();
  }

  // The program started again in this folder, as process id: a process of its own, even
  // when the id is one that an earlier process had.
  void Restart(long id) {
    session.reset();
    window.reset();
    const ProcessStamp process{id, std::to_string(++starts)};
    running[id] = process.start;
    restarted = std::make_unique<RecoveryFolder>(RecoveryFolderPath(), process, Running());
    window = std::make_unique<DesignEditor>(dialogs, folder.Path());
    session = std::make_unique<DesignSession>(*window, restarted.get());
    session->StartUp();
  }

  std::filesystem::path RecoveryFolderPath() const { return folder.Path() / "state"; }
  std::function<bool(const ProcessStamp&)> Running() {
    return [this](const ProcessStamp& process) {
      const auto found = running.find(process.id);
      return found != running.end() && (process.start.empty() || found->second == process.start);
    };
  }
  std::string StateText() { return DesignStateText(Capture(*window)); }
  // The whole window but what the user browsed: the catalogue's row shown and its book
  // are no part of the design, and a restore leaves them as the user last left them.
  std::vector<std::string> DesignWindow() { return DesignWindow(*window); }
  static std::vector<std::string> DesignWindow(const DesignEditor& logic) {
    std::vector<std::string> shown;
    for (const std::string& line : WholeWindow(logic)) {
      if (!line.starts_with("ModList=") && !line.starts_with("Book=")) shown.push_back(line);
    }
    return shown;
  }

  // The processes that run, by id: the start of each.
  std::map<long, std::string> running{{kThisProcess, "1"}};
  int starts = 1;
  RecoveryFolder recovery{RecoveryFolderPath(), {kThisProcess, "1"}, Running()};
  std::unique_ptr<RecoveryFolder> restarted;
  std::unique_ptr<DesignSession> session;
};

}  // namespace velk::test

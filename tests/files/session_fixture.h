// A design session on the design tests' catalogue, with its recovery files in a folder
// of the test's own and the running processes chosen by the test.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "design_fixture.h"
#include "files/design_apply.h"
#include "files/design_session.h"

namespace velk::test {

class SessionTest : public DesignTest {
 protected:
  static constexpr long kThisProcess = 100;

  void SetUp() override {
    folder.CopyFixture("design-catalogue");
    window = std::make_unique<MainWindow>(dialogs, folder.Path());
    session = std::make_unique<DesignSession>(*window, &recovery);
    session->StartUp();
    dialogs.messages.clear();
  }

  // The program started again in this folder after this process ended, as process id.
  void Restart(long id) {
    session.reset();
    window.reset();
    restarted = std::make_unique<RecoveryFolder>(RecoveryFolderPath(), id, Running());
    window = std::make_unique<MainWindow>(dialogs, folder.Path());
    session = std::make_unique<DesignSession>(*window, restarted.get());
    session->StartUp();
  }

  std::filesystem::path RecoveryFolderPath() const { return folder.Path() / "state"; }
  std::function<bool(long)> Running() {
    return [this](long id) { return running.count(id) > 0; };
  }
  std::string StateText() { return DesignStateText(Capture(*window)); }
  // The whole window but what the user browsed: the catalogue's row shown and its book
  // are no part of the design, and a restore leaves them as the user last left them.
  std::vector<std::string> DesignWindow() {
    std::vector<std::string> shown;
    for (const std::string& line : WholeWindow()) {
      if (!line.starts_with("ModList=") && !line.starts_with("Book=")) shown.push_back(line);
    }
    return shown;
  }

  std::set<long> running{kThisProcess};
  RecoveryFolder recovery{RecoveryFolderPath(), kThisProcess, Running()};
  std::unique_ptr<RecoveryFolder> restarted;
  std::unique_ptr<DesignSession> session;
};

}  // namespace velk::test

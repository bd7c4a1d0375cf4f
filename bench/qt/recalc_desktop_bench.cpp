// Recalculating a design of 100 chosen modifications through the desktop program: the
// logic's every change drawn into the widgets, as the user waits for it after a click.
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "ui/logic_commands.h"
#include "ui/qt_main_window.h"
#include "workspace/main_window.h"

class RecalcDesktopBench : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    folder_ = std::filesystem::temp_directory_path() / "velk-recalc-desktop-bench";
    std::filesystem::create_directories(folder_);
    std::ofstream master(folder_ / "Velk.dat", std::ios::binary);
    master << "C,1,\"Hauler\",3,4,2,1,10,20000,1,-1,1,\"driver + 1\",\"two doors\",1,\"N\",\"\",40\r\n"
              "E,\"Hauler\",\"Diesel\",100,120,8,30000,50,30000,2,8.5,10,40,10\r\n";
    for (int i = 0; i < 100; ++i) {
      master << "M,1,\"Mod " << i << "\"," << 1 + i % 3
             << ",1,1,\"Level\",\"Accel < AccelMax + 1\",\"Accel = Accel + Level;Cost = Cost + 2 * Level\"\r\n";
    }
    master.close();
    logic_ = std::make_unique<velk::MainWindow>(dialogs_, folder_);
    window_ = std::make_unique<velk::ui::QtMainWindow>(logic_->Window(), velk::ui::LogicCommands(*logic_));
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    logic_->StartUp();
    velk::WindowModel& model = logic_->Window();
    const std::vector<std::string> rows = logic_->Field("ModList").rows;
    for (const std::string& row : rows) {
      model.SelectText(logic_->Field("ModList"), row);
      logic_->AddModification();
    }
    QCOMPARE(logic_->ChosenMods.Count(), 100);
  }

  void recalcOf100Modifications() {
    QBENCHMARK { logic_->Recalc(); }
  }

  void cleanupTestCase() {
    window_.reset();
    logic_.reset();
    std::filesystem::remove_all(folder_);
  }

 private:
  std::filesystem::path folder_;
  velk::ScriptedDialogs dialogs_;
  std::unique_ptr<velk::MainWindow> logic_;
  std::unique_ptr<velk::ui::QtMainWindow> window_;
};

QTEST_MAIN(RecalcDesktopBench)
#include "recalc_desktop_bench.moc"

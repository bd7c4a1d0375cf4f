// Recalculating a design of 100 chosen modifications through the desktop program: the
// logic's every change drawn into the widgets, as the user waits for it after a click.
#include <QtTest>
#include <memory>

#include "bench_design.h"

#include "ui/logic_commands.h"
#include "ui/qt_main_window.h"
#include "workspace/main_window.h"

class RecalcDesktopBench : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    logic_ = std::make_unique<velk::MainWindow>(dialogs_, folder_.Path());
    window_ = std::make_unique<velk::ui::QtMainWindow>(logic_->Window(), velk::ui::LogicCommands(*logic_));
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    logic_->StartUp();
    velk::bench::ChooseEveryModification(*logic_);
    QCOMPARE(logic_->ChosenMods.Count(), 100);
  }

  void recalcOf100Modifications() {
    QBENCHMARK { logic_->Recalc(); }
  }

  void cleanupTestCase() {
    window_.reset();
    logic_.reset();
  }

 private:
  velk::bench::BenchFolder folder_{"recalc-desktop-bench", 100};
  velk::ScriptedDialogs dialogs_;
  std::unique_ptr<velk::MainWindow> logic_;
  std::unique_ptr<velk::ui::QtMainWindow> window_;
};

QTEST_MAIN(RecalcDesktopBench)
#include "recalc_desktop_bench.moc"

// Recalculating a design of 100 chosen modifications through the desktop program: the
// logic's every change drawn into the widgets, as the user waits for it after a click.
#include <QtTest>
#include <memory>

#include "bench_design.h"

#include "qt/shown_window.h"

class RecalcDesktopBench : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    shown_ = std::make_unique<velk::bench::ShownWindow>(folder_.Path());
    QVERIFY(shown_->Start());
    velk::bench::ChooseEveryModification(shown_->logic);
    QCOMPARE(shown_->logic.ChosenMods.Count(), 100);
  }

  void recalcOf100Modifications() {
    QBENCHMARK { shown_->logic.Recalc(); }
  }

  void cleanupTestCase() {
    shown_.reset();
  }

 private:
  velk::bench::BenchFolder folder_{"recalc-desktop-bench", 100};
  std::unique_ptr<velk::bench::ShownWindow> shown_;
};

QTEST_MAIN(RecalcDesktopBench)
#include "recalc_desktop_bench.moc"

// Undo of one step of a design with 1,000 chosen modifications through the desktop
// program: the restore's every change drawn into the widgets, as the user waits for it
// after Ctrl+Z. The headless figure is undo_bench's.
#include <QtTest>
#include <memory>

#include "bench_design.h"

#include "qt/shown_window.h"

class UndoDesktopBench : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    shown_ = std::make_unique<velk::bench::ShownWindow>(folder_.Path());
    QVERIFY(shown_->Start());
    // One action, as it would be if the design were opened: its start in the history.
    shown_->session.Run([this] { velk::bench::ChooseEveryModification(shown_->logic); });
    QCOMPARE(shown_->logic.ChosenMods.Count(), kModCount);
    // The level raised is the history's one step.
    shown_->logic.Window().Click(shown_->logic.Field("LevelUp"));
    QVERIFY(shown_->session.History().CanUndo());
  }

  // A step back and forth, so that every round starts from the same design.
  void undoAndRedoOfOneStep() {
    QBENCHMARK {
      shown_->session.Undo();
      shown_->session.Redo();
    }
    QCOMPARE(shown_->logic.ChosenMods.Count(), kModCount);
  }

  void undoOfOneStep() {
    QBENCHMARK_ONCE { shown_->session.Undo(); }
    shown_->session.Redo();
  }

  void cleanupTestCase() { shown_.reset(); }

 private:
  static constexpr int kModCount = 1000;
  velk::bench::BenchFolder folder_{"undo-desktop-bench", kModCount};
  std::unique_ptr<velk::bench::ShownWindow> shown_;
};

QTEST_MAIN(UndoDesktopBench)
#include "undo_desktop_bench.moc"

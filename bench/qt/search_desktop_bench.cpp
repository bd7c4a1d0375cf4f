// A keystroke in the modification search through the desktop program, on the generated
// catalogue of about 100,000 records: the narrowing and the list widget drawing the
// rows that are left, as the user waits for them.
#include <QStandardPaths>
#include <QtTest>
#include <memory>

#include "bench_design.h"

#include "qt/shown_window.h"

class SearchDesktopBench : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    folder_.Write("Velk.dat", velk::bench::GeneratedBook(25000, 25000));
    shown_ = std::make_unique<velk::bench::ShownWindow>(folder_.Path());
    QVERIFY(shown_->Start());
    QCOMPARE(shown_->logic.Field("ModList").rows.size(), std::size_t{25000});
  }

  // Typing "arm" and taking it back, a key at a time.
  void modificationSearchKeystroke() {
    const char* keystrokes[] = {"a", "ar", "arm", "ar", "a", ""};
    velk::Control& search = shown_->logic.Field("ModSearch");
    std::size_t key = 0;
    QBENCHMARK {
      shown_->logic.Window().SetText(search, keystrokes[key]);
      key = (key + 1) % std::size(keystrokes);
    }
  }

  void cleanupTestCase() {
    shown_.reset();
  }

 private:
  velk::bench::BenchFolder folder_{"search-desktop-bench", 0};
  std::unique_ptr<velk::bench::ShownWindow> shown_;
};

QTEST_MAIN(SearchDesktopBench)
#include "search_desktop_bench.moc"

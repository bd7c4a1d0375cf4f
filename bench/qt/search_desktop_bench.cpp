// A keystroke in the modification search through the desktop program, on the generated
// catalogue of about 100,000 records: the narrowing and the list widget drawing the
// rows that are left, as the user waits for them.
#include <QStandardPaths>
#include <QtTest>
#include <memory>

#include "bench_design.h"

#include "ui/logic_commands.h"
#include "ui/qt_main_window.h"
#include "workspace/main_window.h"

class SearchDesktopBench : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    folder_.Write("Velk.dat", velk::bench::GeneratedBook(25000, 25000));
    logic_ = std::make_unique<velk::MainWindow>(dialogs_, folder_.Path());
    window_ = std::make_unique<velk::ui::QtMainWindow>(logic_->Window(), velk::ui::LogicCommands(*logic_));
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    logic_->StartUp();
    QCOMPARE(logic_->Field("ModList").rows.size(), std::size_t{25000});
  }

  // Typing "arm" and taking it back, a key at a time.
  void modificationSearchKeystroke() {
    const char* keystrokes[] = {"a", "ar", "arm", "ar", "a", ""};
    velk::Control& search = logic_->Field("ModSearch");
    std::size_t key = 0;
    QBENCHMARK {
      logic_->Window().SetText(search, keystrokes[key]);
      key = (key + 1) % std::size(keystrokes);
    }
  }

  void cleanupTestCase() {
    window_.reset();
    logic_.reset();
  }

 private:
  velk::bench::BenchFolder folder_{"search-desktop-bench", 0};
  velk::ScriptedDialogs dialogs_;
  std::unique_ptr<velk::MainWindow> logic_;
  std::unique_ptr<velk::ui::QtMainWindow> window_;
};

QTEST_MAIN(SearchDesktopBench)
#include "search_desktop_bench.moc"

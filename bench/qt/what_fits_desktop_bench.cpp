// What fits in the desktop program: after each change of a design of 20 chosen
// modifications the previews are recomputed in slices on the window's thread. Reports
// the whole refresh and the longest slice, the longest the user's input ever waits.
#include <QtTest>
#include <memory>

#include "bench_design.h"
#include "ui/logic_commands.h"
#include "ui/qt_main_window.h"
#include "ui/what_fits_view.h"
#include "workspace/main_window.h"

class WhatFitsDesktopBench : public QObject {
  Q_OBJECT

 private slots:
  void refresh_data() {
    QTest::addColumn<QString>("catalogue");
    QTest::newRow("shipped catalogue") << QStringLiteral(VELK_DATA);
    QTest::newRow("1,000 modifications") << QString::fromStdString(generated_.Path().string());
  }

  void refresh() {
    QFETCH(QString, catalogue);
    velk::ScriptedDialogs dialogs;
    velk::MainWindow logic(dialogs, catalogue.toStdString());
    velk::ui::QtMainWindow window(logic.Window(), velk::ui::LogicCommands(logic), &logic);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    logic.StartUp();
    const std::vector<std::string> rows = logic.Field("ModList").rows;
    for (std::size_t i = 0; i < 20 && i < rows.size(); ++i) {
      logic.Window().SelectText(logic.Field("ModList"), rows[i]);
      logic.AddModification();
    }
    velk::ui::WhatFitsView& fits = *window.WhatFits();
    QTRY_VERIFY_WITH_TIMEOUT(fits.Current(), 60000);
    QBENCHMARK {
      // A change of the design, then the event loop until every preview is shown.
      logic.Window().Click(logic.Field("Snap"));
      while (!fits.Current()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    qInfo("longest slice: %.2f ms",
          std::chrono::duration<double, std::milli>(fits.LongestSlice()).count());
  }

 private:
  velk::bench::BenchFolder generated_{"what-fits-desktop-bench", 1000};
};

QTEST_MAIN(WhatFitsDesktopBench)
#include "what_fits_desktop_bench.moc"

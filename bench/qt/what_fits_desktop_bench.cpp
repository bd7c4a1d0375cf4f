// What fits in the desktop program: after each change of a design of 20 chosen
// modifications the previews are recomputed in slices on the window's thread, those of
// the rows in view first. Reports the time until the rows in view show their verdicts,
// the whole refresh, and the longest slice, the longest the user's input ever waits.
#include <QtTest>
#include <memory>

#include "bench_design.h"
#include "files/design_session.h"
#include "ui/logic_commands.h"
#include "ui/qt_main_window.h"
#include "ui/what_fits_view.h"
#include "workspace/design_editor.h"

namespace {

// The desktop program on a catalogue, shown, with the first 20 modifications chosen and
// every preview done.
class ShownDesign {
 public:
  explicit ShownDesign(const QString& catalogue)
      : logic_(dialogs_, catalogue.toStdString()),
        session_(logic_),
        window_(logic_.Window(), velk::ui::SessionCommands(session_, logic_), &logic_) {
    window_.show();
    if (!QTest::qWaitForWindowExposed(&window_)) qFatal("the window is not shown");
    logic_.StartUp();
    const std::vector<std::string> rows = logic_.Field("ModList").rows;
    for (std::size_t i = 0; i < 20 && i < rows.size(); ++i) {
      logic_.Window().SelectText(logic_.Field("ModList"), rows[i]);
      logic_.AddModification();
    }
    Fits().Finish();
    // The list lays its rows out again once the marking is done, before any change.
    QCoreApplication::processEvents();
  }

  velk::ui::WhatFitsView& Fits() { return *window_.WhatFits(); }
  // A change of the design, as the user's click on Strict Values makes it.
  void Change() { logic_.Window().Click(logic_.Field("Snap")); }

 private:
  velk::ScriptedDialogs dialogs_;
  velk::DesignEditor logic_;
  velk::DesignSession session_;
  velk::ui::QtMainWindow window_;
};

}  // namespace

class WhatFitsDesktopBench : public QObject {
  Q_OBJECT

 private slots:
  void rowsInView_data() {
    catalogues();
    QTest::newRow("100,000 modifications") << QString::fromStdString(huge_.Path().string());
  }

  void rowsInView() {
    QFETCH(QString, catalogue);
    ShownDesign design(catalogue);
    QBENCHMARK {
      // A change, then the event loop until the rows in view show the new verdicts; the
      // other rows are still being computed when the next change comes.
      design.Change();
      while (!design.Fits().RowsInViewCurrent()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
  }

  void refresh_data() { catalogues(); }

  void refresh() {
    QFETCH(QString, catalogue);
    ShownDesign design(catalogue);
    QBENCHMARK {
      // A change of the design, then the event loop until every preview is shown.
      design.Change();
      while (!design.Fits().Current()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    qInfo("longest slice: %.2f ms",
          std::chrono::duration<double, std::milli>(design.Fits().LongestSlice()).count());
  }

 private:
  void catalogues() {
    QTest::addColumn<QString>("catalogue");
    QTest::newRow("shipped catalogue") << QStringLiteral(VELK_DATA);
    QTest::newRow("1,000 modifications") << QString::fromStdString(generated_.Path().string());
  }

  velk::bench::BenchFolder generated_{"what-fits-desktop-bench", 1000};
  velk::bench::BenchFolder huge_{"what-fits-desktop-bench", 100000};
};

QTEST_MAIN(WhatFitsDesktopBench)
#include "what_fits_desktop_bench.moc"

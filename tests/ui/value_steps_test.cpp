// Each value field of the program's window tells its steps in its tooltip and its
// accessible description, before what the field is, and follows every change.
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>
#include <memory>
#include <string>

#include "support/test_folder.h"
#include "ui/cost_breakdown_dialog.h"
#include "ui/desktop_session.h"
#include "workspace/design_editor.h"

namespace {

// Drives the running desktop program through its window model and checks the explanations it gives
// for computed values. Each test starts a StartedDesktop on catalogue text, adds modifications by
// selecting a row and clicking the button, then reads widgets back by object name. One test
// compares the steps in a field's tooltip and accessible description; the other two open the cost
// breakdown from its menu action and inspect it from a timer while it is open. The expected
// numbers come from this catalogue, so changing a cost or a LoadUsed script here changes the
// asserted texts.
constexpr const char* kMaster =
    "C,1,\"Van\",3,4,2,1,10,20,1,-1,1,\"driver + 2\",\"two doors\",1,\"N\",\"\",40\n"
    "E,\"Van\",\"Diesel\",100,120,8,10,50,100,2,8.5,10,40,10\n"
    "M,1,\"Armoured Turret Ring\",1,1,0,\"\",\"Level < 5\",\"LoadUsed = LoadUsed + 60\"\n"
    "M,1,\"Riot Grille\",2,1,0,\"\",\"Level < 5\",\"LoadUsed = LoadUsed + 30\"\n";

// The program started on a master file of its own, its first recalculation shown.
struct StartedDesktop {
  // The catalogue is written after the editor has been constructed on the folder but before
  // Start(), and the wait then runs the event loop so that queued updates reach the widgets.
  explicit StartedDesktop(const std::string& master) {
    folder.Write("Velk.dat", master);
    desktop.Start();
    QTest::qWait(50);
  }

  // Declaration order matters: the editor takes the dialogs and the folder's path, and the session
  // takes the editor. Destruction runs in reverse, so the session goes before what it refers to.
  velk::test::TestFolder folder;
  velk::ScriptedDialogs dialogs;
  velk::DesignEditor logic{dialogs, folder.Path()};
  velk::ui::DesktopSession desktop{logic, dialogs};
};

class ValueStepsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
  // Qt Test calls this before each test, so settings left by one cannot affect the next.
  void init() { QSettings(QStringLiteral("velk"), QStringLiteral("velk")).clear(); }

  void a_value_fields_tooltip_tells_its_steps() {
    StartedDesktop started(kMaster);
    velk::DesignEditor& logic = started.logic;
    velk::ui::DesktopSession& desktop = started.desktop;
    auto* load_used = desktop.Window().findChild<QWidget*>(QStringLiteral("LoadUsed"));
    QVERIFY(load_used);
    const QString description = load_used->accessibleDescription();
    QVERIFY2(description.startsWith(QStringLiteral("Load used 0: 0 base")), qPrintable(description));

    velk::WindowModel& model = logic.Window();
    for (const char* mod : {"Armoured Turret Ring", "Riot Grille"}) {
      QVERIFY(model.SelectText(model.Get("ModList"), mod));
      model.Click(model.Get("AddModButton"));
    }
    const QString steps = QStringLiteral("Load used 90: 0 base, +60 Armoured Turret Ring, +30 Riot Grille");
    QVERIFY2(load_used->toolTip().startsWith(steps + QLatin1Char('\n')), qPrintable(load_used->toolTip()));
    QVERIFY2(load_used->accessibleDescription().startsWith(steps), qPrintable(load_used->accessibleDescription()));
    // What the field is still follows its steps, once.
    const QString what = description.section(QLatin1Char('\n'), 1);
    // Guards the comparison below, which would prove little with no text after the steps. The text
    // was read before any modification was added, so equality also shows that old steps are
    // replaced, not stacked.
    QVERIFY(!what.isEmpty());
    QCOMPARE(load_used->toolTip(), steps + QLatin1Char('\n') + what);

    // Taking out the first of two steps leaves 90 - 60 = 30, and the remaining step keeps its own
    // amount.
    QVERIFY(model.SelectText(model.Get("Mods"), "Armoured Turret Ring"));
    model.Click(model.Get("DelModButton"));
    QVERIFY2(load_used->toolTip().startsWith(QStringLiteral("Load used 30: 0 base, +30 Riot Grille\n")),
             qPrintable(load_used->toolTip()));
  }

  void view_cost_breakdown_opens_the_cost_steps() {
    StartedDesktop started(kMaster);
    velk::ui::DesktopSession& desktop = started.desktop;
    auto* show = desktop.Window().findChild<QAction*>(QStringLiteral("viewCostBreakdown"));
    QVERIFY(show);
    QString laid_out;
    // Queued before the trigger, because the action returns only after the dialog closes; the
    // timer fires while it is open. If no dialog is found, laid_out stays empty and the checks
    // below fail.
    QTimer::singleShot(0, [&] {
      auto* dialog = desktop.Window().findChild<velk::ui::CostBreakdownDialog*>(QStringLiteral("CostBreakdown"));
      if (!dialog) return;
      laid_out = dialog->Text();
      dialog->reject();
    });
    show->trigger();
    QVERIFY2(laid_out.startsWith(QStringLiteral("Design point cost 50\n  50 from the chassis and engine\nMarkup 1\n")),
             qPrintable(laid_out));
    QVERIFY(laid_out.endsWith(QStringLiteral("Suggested cost 5000 = markup 1 × design point cost 50 × 100\n")));
  }

  // Every line whole, none broken in two or scrolled out of sight, for a design of many
  // modifications with a long name: the dialog is as large as its lines.
  void the_cost_breakdown_shows_every_line_whole() {
    std::string master = kMaster;
    master += "M,1,\"Reinforced Armoured Turret Ring With Remote Sighting And Spare Belts\",3,1,0,\"\",\"Level < 5\","
              "\"Cost = Cost + 7\"\n";
    // With the long-named one these make seventeen modifications that change the cost, enough to
    // push the text past twenty lines.
    for (int fitting = 1; fitting <= 16; ++fitting) {
      master += "M,1,\"Fitting " + std::to_string(fitting) + "\",3,1,0,\"\",\"Level < 5\",\"Cost = Cost + 1\"\n";
    }
    StartedDesktop started(master);
    velk::DesignEditor& logic = started.logic;
    velk::ui::DesktopSession& desktop = started.desktop;
    velk::WindowModel& model = logic.Window();
    for (const std::string& mod : model.Get("ModList").rows) {
      QVERIFY(model.SelectText(model.Get("ModList"), mod));
      model.Click(model.Get("AddModButton"));
    }
    // The starting values are the failing ones, so the test cannot pass if the timer never reaches
    // the dialog.
    int lines = 0;
    bool scrolls = true;
    bool wraps = true;
    // Once the dialog has settled at its size.
    QTimer::singleShot(100, [&] {
      auto* dialog = desktop.Window().findChild<velk::ui::CostBreakdownDialog*>(QStringLiteral("CostBreakdown"));
      auto* shown = dialog ? dialog->findChild<QPlainTextEdit*>(QStringLiteral("CostBreakdownText")) : nullptr;
      if (!shown) {
        // Closes whatever other modal window is open, so the trigger can return and the test fails
        // instead of hanging.
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        return;
      }
      lines = static_cast<int>(dialog->Text().count(QLatin1Char('\n')));
      wraps = shown->lineWrapMode() != QPlainTextEdit::NoWrap;
      scrolls = shown->horizontalScrollBar()->isVisible() || shown->verticalScrollBar()->isVisible();
      // Must come after the measurements, since a scroll bar in a hidden dialog reports itself as
      // not visible.
      dialog->reject();
    });
    desktop.Window().findChild<QAction*>(QStringLiteral("viewCostBreakdown"))->trigger();
    QVERIFY2(lines > 20, qPrintable(QString::number(lines)));
    QVERIFY(!wraps);
    QVERIFY(!scrolls);
  }
};

}  // namespace

QTEST_MAIN(ValueStepsTest)
#include "value_steps_test.moc"

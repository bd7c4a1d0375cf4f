// The main window at every size: it fits the screen, content never resizes it, one area
// scrolls each way when the window is smaller than it needs, the splitters keep their
// places from one run to the next, and the status bar confirms a save and holds the
// design's counts.
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QtTest>
#include <memory>

#include "files/design_session.h"
#include "support/test_folder.h"
#include "ui/desktop_session.h"
#include "ui/logic_commands.h"
#include "ui/main_window_layout.h"
#include "ui/qt_main_window.h"
#include "ui/settings.h"
#include "ui/what_fits_view.h"
#include "ui/window_placement.h"
#include "ui/window_status.h"
#include "workspace/design_editor.h"

namespace {

constexpr const char* kMaster =
    "C,3,\"Buggy\",3,4,2,1,10,20,1,-1,1,\"driver + 1\",\"two doors\",1,\"N\",\"Soft top\",40\n"
    "E,\"Buggy\",\"Electric\",100,120,8,10,50,100,2,8.5,10,40,10\n"
    "E,\"Buggy\",\"Turbine\",140,160,9,12,40,90,3,4,6,30,25\n"
    "M,1,\"Roll Cage\",1,1,0,\"Level\",\"Level < 3\",\"Body = Body + Level\"\n"
    "M,1,\"Winch\",1,1,0,\"\",\"\",\"Cost = Cost + 2\"\n"
    "M,1,\"Reinforced Amphibious Hull Plating with Skirts\",1,1,0,\"\",\"\",\"Cost = Cost + 3\"\n";

// The window alone, as the tests of its widgets have it.
class ShownWindow {
 public:
  ShownWindow() {
    folder.Write("Velk.dat", kMaster);
    logic = std::make_unique<velk::DesignEditor>(dialogs, folder.Path());
    session = std::make_unique<velk::DesignSession>(*logic);
    window = std::make_unique<velk::ui::QtMainWindow>(logic->Window(), velk::ui::SessionCommands(*session, *logic),
                                                      logic.get());
    logic->StartUp();
  }
  template <typename W>
  W* Find(const char* name) const {
    W* found = window->findChild<W*>(QString::fromLatin1(name));
    if (!found) qFatal("no %s", name);
    return found;
  }

  velk::test::TestFolder folder;
  velk::ScriptedDialogs dialogs;
  std::unique_ptr<velk::DesignEditor> logic;
  std::unique_ptr<velk::DesignSession> session;
  std::unique_ptr<velk::ui::QtMainWindow> window;
};

// The program's window with its session, settings and status bar.
class Desktop {
 public:
  explicit Desktop(const velk::test::TestFolder& folder) {
    logic = std::make_unique<velk::DesignEditor>(dialogs, folder.Path());
    desktop = std::make_unique<velk::ui::DesktopSession>(*logic, dialogs);
    desktop->Start();
    QTest::qWait(50);
  }
  velk::ui::QtMainWindow& Window() { return desktop->Window(); }

  velk::ScriptedDialogs dialogs;
  std::unique_ptr<velk::DesignEditor> logic;
  std::unique_ptr<velk::ui::DesktopSession> desktop;
};

QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

}  // namespace

class WindowLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
  void init() { QSettings(QStringLiteral("velk"), QStringLiteral("velk")).clear(); }

  void a_frame_is_fitted_into_the_area_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("fitted");
    const QRect small(0, 0, 1280, 770);
    QTest::newRow("inside stays") << QRect(100, 50, 800, 600) << small << QRect(100, 50, 800, 600);
    QTest::newRow("too large shrinks") << QRect(0, 0, 1650, 1125) << small << small;
    QTest::newRow("off the right moves back")
        << QRect(900, 100, 800, 600) << small << QRect(480, 100, 800, 600);
    QTest::newRow("above the top moves down") << QRect(10, -40, 800, 600) << small << QRect(10, 0, 800, 600);
    QTest::newRow("a second screen's area")
        << QRect(0, 0, 1000, 900) << QRect(1280, 30, 1920, 1050) << QRect(1280, 30, 1000, 900);
  }
  void a_frame_is_fitted_into_the_area() {
    QFETCH(QRect, frame);
    QFETCH(QRect, area);
    QFETCH(QRect, fitted);
    QCOMPARE(velk::ui::FitIntoArea(frame, area), fitted);
  }

  // A size kept on a larger screen comes back inside this one.
  void a_restored_place_fits_the_screen() {
    velk::test::TestFolder folder;
    folder.Write("Velk.dat", kMaster);
    QWidget large;
    large.setGeometry(Available().left() + 200, Available().top() + 100, Available().width() * 2,
                      Available().height() * 2);
    velk::ui::Settings().SetWindowGeometry(large.saveGeometry());
    Desktop run(folder);
    QWidget& window = run.Window();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect frame = window.frameGeometry();
    QVERIFY2(Available().contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                         .arg(frame.x())
                                                         .arg(frame.y())
                                                         .arg(frame.width())
                                                         .arg(frame.height())));
  }

  // Each new line of Problems scrolls inside its area; the window keeps its size.
  void problems_never_resize_the_window() {
    ShownWindow w;
    w.window->resize(1000, 700);
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    const QSize before = w.window->size();
    auto* area = w.Find<QScrollArea>("ProblemsArea");
    QLabel* problems = w.window->WhatFits()->Problems();
    QString text = QStringLiteral("Problems:");
    for (int line = 1; line <= 40; ++line) {
      text += QStringLiteral("\n• Load used %1 is over Load 50").arg(line);
      problems->setText(text);
      QCoreApplication::processEvents();
      QCOMPARE(w.window->size(), before);
    }
    QVERIFY(area->height() <= area->maximumHeight());
    QVERIFY(area->verticalScrollBar()->maximum() > 0);
  }

  // Below the size the content needs one area scrolls each way, never two nested ones:
  // while even the lists do not fit, the whole design scrolls and shows all of the
  // values; once they fit, the value panel alone scrolls. At every size no two fields
  // overlap, none is cut shorter than its text, the values are never narrower than they
  // need and the modification list is as wide as its widest name.
  void one_area_scrolls_below_the_size_the_content_needs_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("lists_fit");
    QTest::newRow("the smallest window") << QSize(520, 360) << false;
    QTest::newRow("a short window") << QSize(700, 300) << false;
    QTest::newRow("tall enough for the lists alone") << QSize(1100, 0) << true;
  }
  void one_area_scrolls_below_the_size_the_content_needs() {
    QFETCH(QSize, size);
    QFETCH(bool, lists_fit);
    ShownWindow w;
    auto* design = w.Find<QScrollArea>("DesignArea");
    auto* panel = w.Find<QScrollArea>("ValuePanel");
    auto* lists = w.Find<QSplitter>("ListSplitter");
    w.window->resize(size.width(), size.height() ? size.height() : 500);
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    if (size.height() == 0) {
      // Room for the lists, and less than the values need.
      const int around = w.window->height() - design->viewport()->height();
      size.setHeight(around + lists->minimumSizeHint().height() + 40);
      QVERIFY(size.height() < around + velk::ui::ValuePanelNeeds(panel).height());
      w.window->resize(size);
    }
    QCoreApplication::processEvents();
    QCOMPARE(w.window->size(), size);

    const bool design_scrolls = design->verticalScrollBar()->maximum() > 0;
    const bool panel_scrolls = panel->verticalScrollBar()->maximum() > 0;
    QCOMPARE(design_scrolls, !lists_fit);
    QCOMPARE(panel_scrolls, lists_fit);
    QCOMPARE(panel->horizontalScrollBar()->maximum(), 0);
    QVERIFY(panel->width() >= velk::ui::ValuePanelNeeds(panel).width());
    auto* mod_list = w.window->Binding().As<QListWidget>("ModList");
    QVERIFY(mod_list->width() >=
            mod_list->sizeHintForColumn(0) + mod_list->verticalScrollBar()->sizeHint().width());

    QList<QWidget*> fields;
    for (const char* name : {"Cost", "CostY", "Body", "Armour", "Speed", "SpeedMax", "Economy", "Seating",
                             "Entry", "TOL", "Sig", "M_LuxuryScroll", "M_Luxury", "Snap"}) {
      QWidget* field = w.window->Binding().Widget(name);
      QVERIFY2(panel->widget()->isAncestorOf(field), name);
      QVERIFY2(field->height() >= field->minimumSizeHint().height(), name);
      fields.append(field);
    }
    for (int i = 0; i < fields.size(); ++i) {
      for (int j = i + 1; j < fields.size(); ++j) {
        const QRect a(fields[i]->mapTo(panel->widget(), QPoint()), fields[i]->size());
        const QRect b(fields[j]->mapTo(panel->widget(), QPoint()), fields[j]->size());
        QVERIFY2(!a.intersects(b),
                 qPrintable(fields[i]->objectName() + " overlaps " + fields[j]->objectName()));
      }
    }
  }

  // Wider than the values need, the room goes to the lists, and the modification list
  // shows its names without a horizontal scroll bar.
  void the_lists_take_the_room_the_values_leave() {
    ShownWindow w;
    w.window->resize(1100, 700);
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    auto* panel = w.Find<QScrollArea>("ValuePanel");
    const int values = panel->width();
    QVERIFY(panel->horizontalScrollBar()->maximum() == 0);
    w.window->resize(1300, 700);
    QCoreApplication::processEvents();
    QCOMPARE(panel->width(), values);
    // Also in a narrower window, once what fits has put its icons before the names.
    w.window->resize(900, 700);
    w.window->WhatFits()->Finish();
    QCoreApplication::processEvents();
    auto* mod_list = w.window->Binding().As<QListWidget>("ModList");
    QVERIFY(!mod_list->item(0)->icon().isNull());
    QVERIFY(!mod_list->horizontalScrollBar()->isVisible());
  }

  void the_splitters_keep_their_places() {
    velk::test::TestFolder folder;
    folder.Write("Velk.dat", kMaster);
    QList<int> sides;
    QList<int> lists;
    {
      Desktop run(folder);
      run.Window().resize(Available().width() * 9 / 10, Available().height() * 9 / 10);
      run.Window().show();
      QVERIFY(QTest::qWaitForWindowExposed(&run.Window()));
      auto* side_splitter = run.Window().findChild<QSplitter*>(QStringLiteral("SideSplitter"));
      auto* list_splitter = run.Window().findChild<QSplitter*>(QStringLiteral("ListSplitter"));
      QVERIFY(side_splitter && list_splitter);
      side_splitter->setSizes({side_splitter->sizes()[0] - 80, side_splitter->sizes()[1] + 80});
      list_splitter->setSizes({list_splitter->sizes()[0] + 60, list_splitter->sizes()[1] - 60});
      sides = side_splitter->sizes();
      lists = list_splitter->sizes();
      QVERIFY(run.Window().close());
    }
    Desktop again(folder);
    again.Window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&again.Window()));
    QTest::qWait(20);
    QCOMPARE(again.Window().findChild<QSplitter*>(QStringLiteral("SideSplitter"))->sizes(), sides);
    QCOMPARE(again.Window().findChild<QSplitter*>(QStringLiteral("ListSplitter"))->sizes(), lists);
  }

  // The status bar: the counts follow the design, a save is confirmed by name.
  void the_status_bar_confirms_a_save_and_counts() {
    velk::test::TestFolder folder;
    folder.Write("Velk.dat", kMaster);
    Desktop run(folder);
    velk::ui::WindowStatus& status = run.Window().Status();
    QCOMPARE(status.Counts()->text(), QStringLiteral("No modifications, no problems"));
    run.logic->Window().SelectText(run.logic->Field("ModList"), "Winch");
    run.logic->AddModification();
    QCOMPARE(status.Counts()->text(), QStringLiteral("1 modification, no problems"));
    run.logic->Window().SelectText(run.logic->Field("ModList"), "Roll Cage");
    run.logic->AddModification();
    for (int press = 0; press < 3; ++press) run.logic->Window().Click(run.logic->Field("LevelUp"));
    run.Window().WhatFits()->Finish();
    // The level breaks Roll Cage's limit: one line of Problems at least, as many counted.
    const int problems =
        static_cast<int>(run.Window().WhatFits()->Problems()->text().count(QStringLiteral("• ")));
    QVERIFY(problems >= 1);
    QCOMPARE(status.Counts()->text(), velk::ui::CountsText(2, problems));
    QCOMPARE(velk::ui::CountsText(2, 1), QStringLiteral("2 modifications, 1 problem"));

    run.logic->Window().SetText(run.logic->Field("VName"), "My Rover");
    run.dialogs.files.push_back((folder.Path() / "My Rover.vlk").string());
    auto* save_as = run.Window().findChild<QAction*>(QStringLiteral("fileSave"));
    QVERIFY(save_as);
    save_as->trigger();
    QVERIFY(folder.Exists("My Rover.vlk"));
    QCOMPARE(status.Bar()->currentMessage(), QStringLiteral("Saved My Rover.vlk"));
    // A cancelled save says nothing.
    status.ShowMessage(QString());
    save_as->trigger();
    QCOMPARE(status.Bar()->currentMessage(), QString());
  }

  // A chassis row and an engine row tell what they bring.
  void chassis_and_engine_rows_have_tooltips() {
    ShownWindow w;
    auto* chassis = w.window->Binding().As<QListWidget>("ChassisList");
    auto* engines = w.window->Binding().As<QListWidget>("EngineList");
    QCOMPARE(chassis->count(), 1);
    const QString buggy = chassis->item(0)->toolTip();
    QVERIFY2(buggy.startsWith(QStringLiteral("Buggy")) && buggy.contains(QStringLiteral("Remarks: Soft top")),
             qPrintable(buggy));
    QCOMPARE(engines->count(), 2);
    QVERIFY2(engines->item(1)->toolTip().contains(QStringLiteral("Speed 140 of 160")),
             qPrintable(engines->item(1)->toolTip()));
    QVERIFY(engines->item(1)
                ->data(Qt::AccessibleDescriptionRole)
                .toString()
                .contains(QStringLiteral("Speed 140")));
  }
};

QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"

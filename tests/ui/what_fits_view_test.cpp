// What fits in the real window: the rows of the modification list carry their verdicts
// once the previews are done, "Only what fits" hides the others, the Problems panel
// names what is wrong, and a change of the design drops the previews in progress.
#include "ui/what_fits_view.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QStandardPaths>
#include <QtTest>
#include <memory>
#include <string>

#include "files/design_session.h"
#include "support/test_folder.h"
#include "ui/change_delegate.h"
#include "ui/contrast.h"
#include "ui/logic_commands.h"
#include "ui/qt_main_window.h"
#include "ui/theme.h"
#include "workspace/design_editor.h"

namespace {

class RunningWindow {
 public:
  // On the fixture catalogue, or on one of these lines.
  explicit RunningWindow(const std::string& catalogue = {}) {
    if (catalogue.empty()) {
      folder.CopyFixture("fits-catalogue");
    } else {
      folder.Write("Velk.dat", catalogue);
    }
    logic = std::make_unique<velk::DesignEditor>(dialogs, folder.Path());
    session = std::make_unique<velk::DesignSession>(*logic);
    window = std::make_unique<velk::ui::QtMainWindow>(logic->Window(), velk::ui::SessionCommands(*session, *logic), logic.get());
    logic->StartUp();
  }

  velk::ui::WhatFitsView& Fits() { return *window->WhatFits(); }
  QListWidget* List() { return window->Binding().As<QListWidget>("ModList"); }
  QListWidgetItem* Row(const QString& text) {
    const QList<QListWidgetItem*> found = List()->findItems(text, Qt::MatchExactly);
    if (found.size() != 1) qFatal("no single row %s", qPrintable(text));
    return found.front();
  }
  // The verdict's word that the row's description starts with.
  QString Verdict(const QString& text) {
    return Row(text)->data(Qt::AccessibleDescriptionRole).toString().section(QLatin1Char(':'), 0, 0);
  }
  void Add(const char* mod) {
    logic->Window().SelectText(logic->Field("ModList"), mod);
    logic->Window().Click(logic->Field("AddModButton"));
  }

  velk::test::TestFolder folder;
  velk::ScriptedDialogs dialogs;
  std::unique_ptr<velk::DesignEditor> logic;
  std::unique_ptr<velk::DesignSession> session;
  std::unique_ptr<velk::ui::QtMainWindow> window;
};

}  // namespace

class WhatFitsViewTest : public QObject {
  Q_OBJECT

 private slots:
  // The targets are kept in the settings; no test reads or writes the user's own.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void rowsCarryVerdictsAndTooltips() {
    RunningWindow w;
    QVERIFY(!w.Fits().Current());
    w.Fits().Finish();
    struct Case {
      const char* row;
      const char* verdict;
      const char* tooltip_part;
    };
    const Case cases[] = {
        {"Plating", "fits", "Armour 1 → 3, Cost 50 → 58"},
        {"Cargo\tBay", "over", "Load used 0 → 75 (over Load 50)"},
        {"Big Gun", "limit", "Its limit is not met: Level < 0 (0 < 0)"},
        {"Broken", "error", "A script fails: Error in statement 'Accel = 'x' * 2'"},
    };
    for (const Case& c : cases) {
      QListWidgetItem* item = w.Row(QString::fromUtf8(c.row));
      // A screen reader hears the verdict, the reason and the changes in one line.
      const QString description = item->data(Qt::AccessibleDescriptionRole).toString();
      QVERIFY2(description.startsWith(QString::fromUtf8(c.verdict) + QStringLiteral(": ")),
               qPrintable(description));
      QVERIFY2(description.contains(QString::fromUtf8(c.tooltip_part)), qPrintable(description));
      QVERIFY2(!description.contains(QLatin1Char('\n')), qPrintable(description));
      QVERIFY2(!item->icon().isNull(), c.row);
      QVERIFY2(item->toolTip().contains(QString::fromUtf8(c.tooltip_part)), qPrintable(item->toolTip()));
    }
    QVERIFY(w.dialogs.messages.empty());
  }

  // The verdicts' own colours read on the list in a light theme and a dark one, also
  // when the theme changes after the rows were marked.
  void verdictRowsStayLegibleInEveryTheme() {
    RunningWindow w;
    w.Fits().Finish();
    for (velk::ui::Theme theme : {velk::ui::Theme::Light, velk::ui::Theme::Dark, velk::ui::Theme::System}) {
      w.window->ApplyTheme(theme);
      const QColor background = w.List()->palette().color(QPalette::Base);
      for (const char* row : {"Cargo\tBay", "Big Gun", "Broken"}) {
        const QColor text = w.Row(QString::fromUtf8(row))->foreground().color();
        QVERIFY2(velk::ui::Contrast(text, background) >= 4.5, row);
      }
    }
  }

  void onlyWhatFitsHidesTheOthersAndShowsThemAgain() {
    RunningWindow w;
    w.Fits().Finish();
    w.Fits().OnlyWhatFits()->setChecked(true);
    QVERIFY(!w.Row("Plating")->isHidden());
    for (const char* other : {"Cargo\tBay", "Big Gun", "Broken"}) QVERIFY2(w.Row(other)->isHidden(), other);
    // A category filter and the check box together.
    w.logic->Window().Select(w.logic->Field("ModFilter"), 4);
    QCOMPARE(w.List()->count(), 1);
    QVERIFY(!w.List()->item(0)->isHidden());
    w.logic->Window().Select(w.logic->Field("ModFilter"), 0);
    QVERIFY(w.Row("Broken")->isHidden());
    w.Fits().OnlyWhatFits()->setChecked(false);
    QVERIFY(!w.Row("Broken")->isHidden());
  }

  void problemsNameValuesOverLimitsAndUnmetLimits() {
    RunningWindow w;
    w.Fits().Finish();
    QCOMPARE(w.Fits().Problems()->text(), QStringLiteral("Problems: none"));
    w.Add("Cargo\tBay");
    w.Add("Big Gun");
    QVERIFY(!w.Fits().Current());
    w.Fits().Finish();
    const QString problems = w.Fits().Problems()->text();
    QVERIFY2(problems.contains(QStringLiteral("Load used 75 is over Load 50")), qPrintable(problems));
    QVERIFY2(problems.contains(QStringLiteral("Big Gun: its limit is not met: Level < 0 (0 < 0)")), qPrintable(problems));
    QVERIFY(w.Row("Big Gun")
                ->data(Qt::AccessibleDescriptionRole)
                .toString()
                .startsWith(QStringLiteral("chosen: ")));
    // A screen reader reads the lines, not only the panel's name.
    QCOMPARE(w.Fits().Problems()->accessibleDescription(), problems);
  }

  void aChangeDropsThePreviewsInProgress() {
    RunningWindow w;
    w.Fits().Finish();
    QCOMPARE(w.Verdict("Plating"), QStringLiteral("fits"));
    w.Add("Plating");
    // Until the new previews are done the rows keep the verdicts of the design before.
    QCOMPARE(w.Verdict("Plating"), QStringLiteral("fits"));
    w.Fits().Finish();
    QCOMPARE(w.Verdict("Plating"), QStringLiteral("chosen"));
  }

  // After a change the rows in view get their verdicts first; the others keep those of
  // the design before until every preview is done.
  void theRowsInViewAreMarkedFirst() {
    // Each cargo bay fits alone and puts the load over its limit beside another one.
    std::string catalogue =
        "C,1,\"Van\",3,4,2,1,10,20,1,-1,1,\"driver + 2\",\"two doors\",1,\"N\",\"\",40\n"
        "E,\"Van\",\"Diesel\",100,120,8,10,50,100,2,8.5,10,40,10\n";
    for (int i = 0; i < 5000; ++i) {
      catalogue += "M,8,\"Cargo " + std::to_string(10000 + i) +
                   "\",1,1,1,\"\",\"Level < 5\",\"LoadUsed = LoadUsed + 30\"\n";
    }
    RunningWindow w(catalogue);
    w.window->resize(900, 700);
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    w.Fits().Finish();
    QListWidgetItem* first = w.List()->item(1);
    QListWidgetItem* last = w.List()->item(w.List()->count() - 1);
    QVERIFY(w.List()->visualItemRect(first).intersects(w.List()->viewport()->rect()));
    QVERIFY(!w.List()->visualItemRect(last).intersects(w.List()->viewport()->rect()));
    QCOMPARE(first->data(Qt::AccessibleDescriptionRole).toString().section(QLatin1Char(':'), 0, 0), QStringLiteral("fits"));

    w.Add("Cargo 10000");
    // One pass of the event loop a time, each running at most one slice: a pass bounded
    // by time could run every slice of the refresh on a fast machine.
    while (!w.Fits().RowsInViewCurrent()) QCoreApplication::processEvents();
    QVERIFY(!w.Fits().Current());
    QCOMPARE(w.List()->item(0)->data(Qt::AccessibleDescriptionRole).toString().section(QLatin1Char(':'), 0, 0), QStringLiteral("chosen"));
    QCOMPARE(first->data(Qt::AccessibleDescriptionRole).toString().section(QLatin1Char(':'), 0, 0), QStringLiteral("over"));
    QVERIFY2(first->toolTip().contains(QStringLiteral("Load used 30 → 60 (over Load 50)")),
             qPrintable(first->toolTip()));
    QCOMPARE(last->data(Qt::AccessibleDescriptionRole).toString().section(QLatin1Char(':'), 0, 0), QStringLiteral("fits"));

    w.Fits().Finish();
    QCOMPARE(last->data(Qt::AccessibleDescriptionRole).toString().section(QLatin1Char(':'), 0, 0), QStringLiteral("over"));
  }

  // Two chassis on which different modifications lower the cost most: halving it saves
  // more on the dearer one.
  static std::string Couriers() {
    return "C,1,\"Courier\",3,4,2,1,10,20,1,-1,1,\"rider\",\"hatch\",1,\"N\",\"\",40\n"
           "E,\"Courier\",\"Electric\",100,140,8,10,50,100,2,8.5,10,40,10\n"
           "C,1,\"Scout\",3,4,2,1,10,20,1,-1,1,\"rider\",\"hatch\",1,\"N\",\"\",4\n"
           "E,\"Scout\",\"Electric\",100,140,8,10,50,100,2,8.5,10,40,10\n"
           "M,8,\"Budget Frame\",1,1,0,\"\",\"Level < 3\",\"Cost = Cost - 8\"\n"
           "M,8,\"Fleet Deal\",1,1,0,\"\",\"Level < 3\",\"Cost = Cost / 2\"\n"
           "M,8,\"Armour Plating\",1,1,0,\"\",\"Level < 3\",\"Cost = Cost + 5\"\n"
           "M,8,\"Jammed\",1,1,0,\"\",\"Level < 3\",\"Cost = 'x' * 2\"\n";
  }

  static QStringList Shown(RunningWindow& w) {
    QStringList rows;
    for (int row = 0; row < w.List()->count(); ++row) rows.append(w.List()->item(row)->text());
    return rows;
  }

  void sortingBySuggestedCostPutsWhatLowersItMostFirstAndFollowsTheChassis() {
    RunningWindow w(Couriers());
    w.logic->Window().SelectText(w.logic->Field("ChassisList"), "Courier");
    w.Fits().Sort()->Choose("CostY", false);
    w.Fits().Finish();
    // Halving 50 saves 25, the frame 8; the failing script has no change and comes last.
    QCOMPARE(Shown(w), (QStringList{"Fleet Deal", "Budget Frame", "Armour Plating", "Jammed"}));
    // The row shows the number under the Sort by choice; a screen reader hears the field too.
    const QString change = w.Row("Fleet Deal")->data(velk::ui::kChangeRole).toString();
    QCOMPARE(change, QStringLiteral("\u22122500"));
    QVERIFY(w.Row("Fleet Deal")->data(Qt::AccessibleDescriptionRole).toString().startsWith(QStringLiteral("fits, Suggested cost ") + change));
    // The model keeps its own order: choosing the first row shown chooses that modification.
    w.List()->setCurrentRow(0);
    const velk::Control& mods = w.logic->Field("ModList");
    QCOMPARE(QString::fromStdString(mods.rows[static_cast<std::size_t>(mods.selected)]), QStringLiteral("Fleet Deal"));
    QVERIFY(w.List()->item(0)->isSelected());

    // On the cheaper chassis halving saves 7, the frame still 8.
    w.logic->Window().SelectText(w.logic->Field("ChassisList"), "Scout");
    w.Fits().Finish();
    QCOMPARE(Shown(w), (QStringList{"Budget Frame", "Fleet Deal", "Armour Plating", "Jammed"}));
    // The selection stays on its modification wherever its row went.
    QVERIFY(w.Row("Fleet Deal")->isSelected());

    w.Fits().Sort()->Choose("CostY", true);
    QCOMPARE(Shown(w), (QStringList{"Armour Plating", "Fleet Deal", "Budget Frame", "Jammed"}));
    // Sorted still, the list stays filtered by the search.
    w.logic->Window().SetText(w.logic->Field("ModSearch"), "e");
    QCOMPARE(Shown(w), (QStringList{"Fleet Deal", "Budget Frame", "Jammed"}));
    w.logic->Window().SetText(w.logic->Field("ModSearch"), "");
    w.Fits().Sort()->Choose("", false);
    QCOMPARE(Shown(w), (QStringList{"Armour Plating", "Budget Frame", "Fleet Deal", "Jammed"}));
    QVERIFY(w.Row("Fleet Deal")->data(velk::ui::kChangeRole).isNull());
  }

  // Rows do not move under the pointer: the new order waits until it leaves the list.
  void theOrderWaitsWhileTheUserPointsAtTheList() {
    RunningWindow w(Couriers());
    w.logic->Window().SelectText(w.logic->Field("ChassisList"), "Courier");
    w.Fits().Sort()->Choose("CostY", false);
    w.Fits().Finish();
    const QStringList before = Shown(w);
    w.List()->setAttribute(Qt::WA_UnderMouse, true);
    w.logic->Window().SelectText(w.logic->Field("ChassisList"), "Scout");
    w.Fits().Finish();
    QCOMPARE(Shown(w), before);
    // The verdicts and changes are new at once; only the places wait.
    QVERIFY(w.Row("Fleet Deal")->data(velk::ui::kChangeRole).toString().endsWith(QStringLiteral("700")));
    w.List()->setAttribute(Qt::WA_UnderMouse, false);
    QTRY_COMPARE(Shown(w), (QStringList{"Budget Frame", "Fleet Deal", "Armour Plating", "Jammed"}));
  }

  // A budget: what would take the suggested cost over it is marked and, with "Only what
  // fits", hidden; once the design itself is over it, the Problems area says so. The
  // targets are the window's: kept in the settings and across New.
  void aBudgetHidesWhatBreaksItAndListsTheDesignsOwnBreach() {
    RunningWindow w(Couriers());
    w.logic->Window().SelectText(w.logic->Field("ChassisList"), "Courier");
    w.Fits().Targets()->Write(QStringLiteral("Suggested cost <= 5200; Colour >= 3"));
    w.Fits().Finish();
    QCOMPARE(w.Fits().Targets()->Targets().size(), std::size_t{1});
    QVERIFY(w.Fits().Targets()->Edit()->toolTip().contains(QStringLiteral("Colour >= 3")));
    QVERIFY2(w.Row("Armour Plating")->toolTip().startsWith(QStringLiteral("Breaks the target Suggested cost \u2264 5200.")),
             qPrintable(w.Row("Armour Plating")->toolTip()));
    // Coloured and described as a row that puts a value over.
    QVERIFY(w.Row("Armour Plating")->data(Qt::ForegroundRole).isValid());
    QVERIFY(w.Row("Armour Plating")
                ->data(Qt::AccessibleDescriptionRole)
                .toString()
                .contains(QStringLiteral("Breaks the target Suggested cost \u2264 5200.")));
    QVERIFY(!w.Row("Fleet Deal")->data(Qt::ForegroundRole).isValid());
    w.Fits().OnlyWhatFits()->setChecked(true);
    QVERIFY(w.Row("Armour Plating")->isHidden());
    QVERIFY(!w.Row("Fleet Deal")->isHidden());
    QVERIFY(!w.Row("Budget Frame")->isHidden());
    QCOMPARE(w.Fits().Problems()->text(), QStringLiteral("Problems: none"));

    // The design over its budget: lowering the cost still fits, raising it further not.
    w.Fits().Targets()->Write(QStringLiteral("Suggested cost <= 4000"));
    QVERIFY2(w.Fits().Problems()->text().contains(QStringLiteral("Suggested cost 5000 breaks the target \u2264 4000")),
             qPrintable(w.Fits().Problems()->text()));
    QVERIFY(!w.Row("Budget Frame")->isHidden());
    QVERIFY(w.Row("Armour Plating")->isHidden());

    w.dialogs.answers = {velk::Answer::No};  // the chassis chosen is a change not to save
    w.session->New();
    QVERIFY(w.dialogs.answers.empty());
    w.Fits().Finish();
    QCOMPARE(w.Fits().Targets()->Edit()->text(), QStringLiteral("Suggested cost <= 4000"));
    QVERIFY(w.Fits().Problems()->text().contains(QStringLiteral("breaks the target \u2264 4000")));
    // The next window starts with them.
    RunningWindow next(Couriers());
    QCOMPARE(next.Fits().Targets()->Targets(), w.Fits().Targets()->Targets());
    next.Fits().Targets()->Write(QString());
  }

  void theCheckBoxAndThePanelHaveAccessibleNames() {
    RunningWindow w;
    QCOMPARE(w.Fits().OnlyWhatFits()->accessibleName(), QStringLiteral("Only what fits"));
    QCOMPARE(w.Fits().Problems()->accessibleName(), QStringLiteral("Problems"));
  }
};

QTEST_MAIN(WhatFitsViewTest)
#include "what_fits_view_test.moc"

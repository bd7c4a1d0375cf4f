// The chosen modifications' rows in the program's window: each row's text stays the
// modification's name, which scripts and files read, while its data, tooltip and
// accessible description tell its level, what it contributes and whether its limit is
// met, following every recalculation and the previews of what fits.
#include <QAccessible>
#include <QListWidget>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>
#include <memory>

#include "support/test_folder.h"
#include "ui/chosen_mod_delegate.h"
#include "ui/desktop_session.h"
#include "ui/what_fits_view.h"
#include "workspace/design_editor.h"

namespace {

// Armour Plating's limit fails from level 4 on (Armour 1 + 4 against Body 2 × 2).
constexpr const char* kMaster =
    "C,1,\"Van\",3,4,2,1,10,20,1,-1,1,\"driver + 2\",\"two doors\",1,\"N\",\"\",40\n"
    "E,\"Van\",\"Diesel\",100,120,8,10,50,100,2,8.5,10,40,10\n"
    "M,1,\"Armour Plating\",1,1.5,1,\"Plates\",\"Armour <= Body * 2\","
    "\"Armour = Armour + Level;LoadUsed = LoadUsed + 25 * Level;Cost = Cost + 6 * Level\"\n"
    "M,1,\"Riot Grille\",2,1,0,\"\",\"Level < 5\",\"LoadUsed = LoadUsed + 30\"\n";

struct Running {
  Running() {
    folder.Write("Velk.dat", kMaster);
    logic = std::make_unique<velk::DesignEditor>(dialogs, folder.Path());
    desktop = std::make_unique<velk::ui::DesktopSession>(*logic, dialogs);
    desktop->Start();
    QTest::qWait(50);
  }
  velk::WindowModel& Model() { return logic->Window(); }
  QListWidget* Mods() { return desktop->Window().Binding().As<QListWidget>("Mods"); }
  void Add(const char* mod) {
    Model().SelectText(logic->Field("ModList"), mod);
    Model().Click(logic->Field("AddModButton"));
  }
  void PreviewsDone() { desktop->Window().WhatFits()->Finish(); }
  QStringList Texts() {
    QStringList texts;
    for (int row = 0; row < Mods()->count(); ++row) texts.append(Mods()->item(row)->text());
    return texts;
  }
  // The row's level, contribution and mark as the delegate reads them.
  QString Drawn(int row) {
    const QListWidgetItem* item = Mods()->item(row);
    return item->data(velk::ui::kLevelRole).toString() + " | " + item->data(velk::ui::kContributionRole).toString() +
           (item->data(velk::ui::kLimitNotMetRole).toBool() ? " | not met" : "");
  }
  // What a screen reader hears of the row.
  QString Heard(int row, QAccessible::Text text) {
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(Mods());
    for (int child = 0; list && child < list->childCount(); ++child) {
      QAccessibleInterface* cell = list->child(child);
      if (cell && cell->text(QAccessible::Name) == Mods()->item(row)->text()) return cell->text(text);
    }
    return QStringLiteral("no accessible row");
  }

  velk::test::TestFolder folder;
  velk::ScriptedDialogs dialogs;
  std::unique_ptr<velk::DesignEditor> logic;
  std::unique_ptr<velk::ui::DesktopSession> desktop;
};

}  // namespace

class ChosenModRowsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
  void init() { QSettings(QStringLiteral("velk"), QStringLiteral("velk")).clear(); }

  void the_rows_stay_names_while_their_data_tells_level_contribution_and_limit() {
    Running w;
    w.Add("Armour Plating");
    w.Add("Riot Grille");
    w.PreviewsDone();
    const QStringList names{QStringLiteral("Armour Plating"), QStringLiteral("Riot Grille")};
    QCOMPARE(w.Texts(), names);
    QCOMPARE(w.Drawn(0), QStringLiteral("Plates 1 | Armour +1 · Load used +25 · Cost +6 · Markup ×1.5"));
    QCOMPARE(w.Drawn(1), QStringLiteral(" | Load used +30"));

    // The level and the contribution follow the recalculation at once, the limit once
    // the previews are done.
    QVERIFY(w.Model().SelectText(w.logic->Field("Mods"), "Armour Plating"));
    w.Model().SetScroll(w.logic->Field("LevelScroll"), -4);
    QCOMPARE(w.Drawn(0), QStringLiteral("Plates 4 | Armour +4 · Load used +100 · Cost +24 · Markup ×1.5"));
    w.PreviewsDone();
    QCOMPARE(w.Drawn(0), QStringLiteral("Plates 4 | Armour +4 · Load used +100 · Cost +24 · Markup ×1.5 | not met"));
    QCOMPARE(w.Drawn(1), QStringLiteral(" | Load used +30"));
    QCOMPARE(w.Texts(), names);
    QCOMPARE(w.logic->Field("Mods").rows, (std::vector<std::string>{"Armour Plating", "Riot Grille"}));

    const QString tooltip = w.Mods()->item(0)->toolTip();
    QCOMPARE(tooltip, QStringLiteral("Armour Plating\nPlates 4\nArmour +4 · Load used +100 · Cost +24 · Markup ×1.5\n"
                                     "Its limit is not met: Armour <= Body * 2 (5 <= 4)"));
    QCOMPARE(w.Heard(0, QAccessible::Name), QStringLiteral("Armour Plating"));
    QCOMPARE(w.Heard(0, QAccessible::Description),
             QStringLiteral("Plates 4. Armour +4, Load used +100, Cost +24, Markup ×1.5. "
                            "Its limit is not met: Armour <= Body * 2 (5 <= 4)"));
    QCOMPARE(w.Heard(1, QAccessible::Description), QStringLiteral("Load used +30"));

    // Back within its limit, the mark goes.
    w.Model().SetScroll(w.logic->Field("LevelScroll"), -2);
    w.PreviewsDone();
    QCOMPARE(w.Drawn(0), QStringLiteral("Plates 2 | Armour +2 · Load used +50 · Cost +12 · Markup ×1.5"));
  }

  // Rows taken away and put back by undo are told afresh: each row shows its own
  // modification's data, never that of the row that stood there before.
  void refilled_rows_each_show_their_own_modification() {
    Running w;
    w.Add("Armour Plating");
    w.Add("Riot Grille");
    QVERIFY(w.Model().SelectText(w.logic->Field("Mods"), "Armour Plating"));
    w.Model().SetScroll(w.logic->Field("LevelScroll"), -4);
    w.PreviewsDone();
    QVERIFY(w.Model().SelectText(w.logic->Field("Mods"), "Armour Plating"));
    w.Model().Click(w.logic->Field("DelModButton"));
    QCOMPARE(w.Texts(), QStringList{QStringLiteral("Riot Grille")});
    QCOMPARE(w.Drawn(0), QStringLiteral(" | Load used +30"));
    w.PreviewsDone();
    QCOMPARE(w.Drawn(0), QStringLiteral(" | Load used +30"));

    w.desktop->Session().Undo();
    QCOMPARE(w.Texts(), (QStringList{QStringLiteral("Armour Plating"), QStringLiteral("Riot Grille")}));
    QVERIFY(w.Drawn(0).startsWith(QStringLiteral("Plates 4 | Armour +4 · Load used +100")));
    w.PreviewsDone();
    QVERIFY(w.Drawn(0).endsWith(QStringLiteral(" | not met")));
    QCOMPARE(w.Drawn(1), QStringLiteral(" | Load used +30"));
  }

  // Two lines a row, and a long name cut short rather than the list made wider.
  void each_row_is_two_lines_high() {
    Running w;
    w.Add("Armour Plating");
    QListWidget* mods = w.Mods();
    QVERIFY(dynamic_cast<velk::ui::ChosenModDelegate*>(mods->itemDelegate()));
    const QSize size = mods->itemDelegate()->sizeHint(QStyleOptionViewItem(), mods->model()->index(0, 0));
    QVERIFY2(size.height() >= 2 * mods->fontMetrics().height(), qPrintable(QString::number(size.height())));
    QVERIFY(size.width() < mods->fontMetrics().horizontalAdvance(QStringLiteral("Armour Plating")));
  }
};

QTEST_MAIN(ChosenModRowsTest)
#include "chosen_mod_rows_test.moc"

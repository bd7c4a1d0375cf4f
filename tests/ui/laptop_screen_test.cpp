// The program's window on a 1280 × 800 screen, run once at 100 % and once at 200 %
// (QT_SCALE_FACTOR=2): it opens as large as the screen allows, nothing typed changes its
// layout, the keyboard reaches the lists' rows, and the sheet never covers a control.
#include <QAction>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <map>
#include <memory>

#include "support/test_folder.h"
#include "ui/chosen_mod_delegate.h"
#include "ui/control_binder.h"
#include "ui/desktop_session.h"
#include "ui/file_dialog_options.h"
#include "ui/qt_main_window.h"
#include "ui/sheet.h"
#include "ui/what_fits_view.h"
#include "workspace/design_editor.h"

namespace {

// The program with the shipped catalogue, shown as it first opens.
class Desktop {
 public:
  Desktop() {
    folder.CopyShippedCatalogue();
    logic = std::make_unique<velk::DesignEditor>(dialogs, folder.Path());
    sheet = std::make_unique<velk::ui::Sheet>(*logic, dialogs);
    desktop = std::make_unique<velk::ui::DesktopSession>(*logic, dialogs, sheet.get());
    desktop->Start();
    Window().show();
    if (!QTest::qWaitForWindowExposed(&Window())) qFatal("the window was never shown");
    Settle();
  }
  velk::ui::QtMainWindow& Window() { return desktop->Window(); }
  QWidget* Widget(const char* name) { return Window().Binding().Widget(name); }
  // What fits marks its rows a moment after each change; the layout follows.
  void Settle() {
    QTest::qWait(50);
    Window().WhatFits()->Finish();
    QCoreApplication::processEvents();
  }

  velk::test::TestFolder folder;
  velk::ScriptedDialogs dialogs;
  std::unique_ptr<velk::DesignEditor> logic;
  std::unique_ptr<velk::ui::Sheet> sheet;
  std::unique_ptr<velk::ui::DesktopSession> desktop;
};

QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

QRect OnScreen(const QWidget* widget) { return QRect(widget->mapToGlobal(QPoint()), widget->size()); }

// Where every shown widget of the window stands, by its place among the window's children.
std::map<QString, QRect> Geometries(QWidget& window) {
  std::map<QString, QRect> places;
  int index = 0;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    const QString key = QStringLiteral("%1 %2 %3")
                            .arg(index++)
                            .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName());
    if (widget->isVisible()) places[key] = QRect(widget->mapTo(&window, QPoint()), widget->size());
  }
  return places;
}

void CompareGeometries(const std::map<QString, QRect>& before, const std::map<QString, QRect>& after) {
  QCOMPARE(after.size(), before.size());
  for (const auto& [widget, place] : before) {
    const auto now = after.find(widget);
    QVERIFY2(now != after.end(), qPrintable(widget + " is gone"));
    QVERIFY2(now->second == place, qPrintable(QStringLiteral("%1 moved from %2,%3 %4x%5 to %6,%7 %8x%9")
                                                  .arg(widget)
                                                  .arg(place.x())
                                                  .arg(place.y())
                                                  .arg(place.width())
                                                  .arg(place.height())
                                                  .arg(now->second.x())
                                                  .arg(now->second.y())
                                                  .arg(now->second.width())
                                                  .arg(now->second.height())));
  }
}

// What shows of the design on the screen.
QRect DesignShown(Desktop& run) {
  return OnScreen(run.Window().findChild<QScrollArea*>(QStringLiteral("DesignArea"))->viewport());
}

bool AtFullSize() { return qFuzzyCompare(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.0); }

}  // namespace

class LaptopScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
  void init() { QSettings(QStringLiteral("velk"), QStringLiteral("velk")).clear(); }

  void the_first_window_takes_the_screen() {
    Desktop run;
    const QRect frame = run.Window().frameGeometry();
    QVERIFY2(Available().contains(frame), qPrintable(QStringLiteral("%1x%2").arg(frame.width()).arg(frame.height())));
    QCOMPARE(frame.size(), Available().size());
  }

  // At 100 % the whole window fits: neither the design nor the value panel scrolls, and
  // the chosen list is at least as wide as the list it is chosen from; also when every
  // row shows its change of the longest-named value beside it.
  void nothing_scrolls_at_full_size() {
    if (!AtFullSize()) QSKIP("a 1280 × 800 screen at 200 % is too small for the whole window");
    Desktop run;
    for (const bool sorted : {false, true}) {
      if (sorted) {
        run.Window().WhatFits()->Sort()->Choose("CostY", false);
        run.Settle();
      }
      for (const char* name : {"DesignArea", "ValuePanel"}) {
        auto* area = run.Window().findChild<QScrollArea*>(QString::fromLatin1(name));
        QVERIFY(area);
        QVERIFY2(area->horizontalScrollBar()->maximum() == 0, name);
        QVERIFY2(area->verticalScrollBar()->maximum() == 0, name);
      }
      QVERIFY(run.Widget("Mods")->width() >= run.Widget("ModList")->width());
    }
  }

  void typing_and_clearing_a_search_moves_nothing_data() {
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("typed");
    QTest::newRow("modification, a letter") << QStringLiteral("ModSearch") << QStringLiteral("a");
    QTest::newRow("modification, no match") << QStringLiteral("ModSearch") << QStringLiteral("zzq");
    QTest::newRow("chassis, a letter") << QStringLiteral("ChassisSearch") << QStringLiteral("a");
  }
  void typing_and_clearing_a_search_moves_nothing() {
    QFETCH(QString, search);
    QFETCH(QString, typed);
    Desktop run;
    QWidget* field = run.Widget(search.toLatin1().constData());
    field->setFocus();
    run.Settle();
    const std::map<QString, QRect> before = Geometries(run.Window());
    QTest::keyClicks(field, typed);
    run.Settle();
    for (qsizetype letter = 0; letter < typed.size(); ++letter) QTest::keyClick(field, Qt::Key_Backspace);
    run.Settle();
    CompareGeometries(before, Geometries(run.Window()));
    // Escape empties a search, and moves nothing either.
    QTest::keyClicks(field, typed);
    run.Settle();
    QTest::keyClick(field, Qt::Key_Escape);
    run.Settle();
    CompareGeometries(before, Geometries(run.Window()));
  }

  // The chosen list has the width that the list to choose from does not need: names of
  // ordinary length show whole beside their levels, with the sheet shown or not.
  void chosen_names_of_ordinary_length_show_whole_data() {
    QTest::addColumn<bool>("sheet");
    QTest::newRow("the design alone") << false;
    QTest::newRow("the sheet shown") << true;
  }
  void chosen_names_of_ordinary_length_show_whole() {
    QFETCH(bool, sheet);
    Desktop run;
    if (sheet) run.Window().findChild<QAction*>(QStringLiteral("viewSheet"))->trigger();
    for (const char* name : {"Armoured Turret Ring", "Extended Cargo Frame", "Stretched Wheelbase",
                             "Concealed Weapon Bay", "Absorbent Skin Coat"}) {
      run.logic->Window().SelectText(run.logic->Field("ModList"), name);
      run.logic->AddModification();
    }
    run.Settle();
    auto* chosen = run.Window().Binding().As<QListWidget>("Mods");
    QCOMPARE(chosen->count(), 5);
    auto* rows = dynamic_cast<velk::ui::ChosenModDelegate*>(chosen->itemDelegate());
    QVERIFY(rows);
    for (int row = 0; row < chosen->count(); ++row) {
      QStyleOptionViewItem option;
      option.initFrom(chosen->viewport());
      option.widget = chosen;
      option.font = chosen->font();
      option.rect = chosen->visualItemRect(chosen->item(row));
      QCOMPARE(rows->ShownName(option, chosen->model()->index(row, 0)), chosen->item(row)->text());
    }
  }

  // Down selects the first shown row and takes the focus there; Enter adds it.
  void down_then_enter_adds_the_first_row() {
    Desktop run;
    auto* list = run.Window().Binding().As<QListWidget>("ModList");
    auto* chosen = run.Window().Binding().As<QListWidget>("Mods");
    QWidget* search = run.Widget("ModSearch");
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("plat"));
    run.Settle();
    QListWidgetItem* first = nullptr;
    for (int row = 0; row < list->count() && !first; ++row) {
      if (!list->item(row)->isHidden()) first = list->item(row);
    }
    QVERIFY(first);
    const QString name = first->text();
    QTest::keyClick(search, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), list);
    QCOMPARE(list->currentItem(), first);
    QVERIFY(first->isSelected());
    QTest::keyClick(list, Qt::Key_Return);
    run.Settle();
    QCOMPARE(chosen->count(), 1);
    QVERIFY2(chosen->item(0)->text().startsWith(name), qPrintable(chosen->item(0)->text()));
  }

  // With no chosen modification selected, the level controls cannot be used and show no
  // modification's caption; the book field under the lists says what it holds.
  void the_level_and_the_book_say_what_they_are_for() {
    Desktop run;
    const auto level_enabled = [&run] {
      return QList<bool>{run.Widget("LevelUp")->isEnabled(), run.Widget("Level")->isEnabled(),
                         run.Widget("LevelDown")->isEnabled()};
    };
    QCOMPARE(level_enabled(), QList<bool>(3, false));
    auto* caption = run.Window().Binding().As<QLabel>("LevelLabel");
    QCOMPARE(caption->text(), QStringLiteral("Level"));
    auto* list = run.Window().Binding().As<QListWidget>("ModList");
    list->setFocus();
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Return);
    run.Settle();
    QCOMPARE(level_enabled(), QList<bool>(3, true));
    // As an opened design leaves the chosen list.
    run.logic->Window().Select(run.logic->Field("Mods"), -1);
    run.logic->Recalc();
    run.Settle();
    QCOMPARE(level_enabled(), QList<bool>(3, false));
    QCOMPARE(caption->text(), QStringLiteral("Level"));

    QWidget* book = run.Widget("Book");
    QLabel* book_caption = nullptr;
    for (QLabel* label : run.Window().findChildren<QLabel*>()) {
      if (label->buddy() == book) book_caption = label;
    }
    QVERIFY(book_caption && book_caption->isVisible());
    QCOMPARE(book_caption->text(), QStringLiteral("Book"));
  }

  // Each file dialog's title says what it does; Save As, Export to PDF and Export Sheet
  // as Image offer the design's name, whatever another dialog chose last.
  void each_file_dialog_says_what_it_does() {
    Desktop run;
    run.logic->remembered_file_name = (run.folder.Path() / "three designs.pdf").string();
    const char* commands[] = {"fileOpen",      "fileSave",             "fileExportHTML",
                              "fileExportPDF", "fileExportDesignsPDF", "fileExportImage"};
    for (const char* command : commands) {
      run.Window().findChild<QAction*>(QString::fromLatin1(command))->trigger();
      // Named after the first dialog, so that Open has no changes to ask about.
      run.logic->Window().SetText(run.logic->Field("VName"), "Night Runner");
    }
    run.Settle();
    QCOMPARE(run.dialogs.file_requests.size(), std::size(commands));
    QStringList titles;
    for (const velk::FileDialogSettings& asked : run.dialogs.file_requests) {
      titles.append(velk::ui::FileDialogTitle(asked.save, asked.default_extension, asked.flags));
    }
    QCOMPARE(titles, (QStringList{"Open Design", "Save Design As", "Export Design to HTML", "Export Sheet to PDF",
                                  "Choose Designs for One PDF", "Export Sheet as Image"}));
    const std::string design_name = (run.folder.Path() / "Night Runner").string();
    for (const std::size_t writes_the_design : {1, 3, 5}) {
      QCOMPARE(run.dialogs.file_requests[writes_the_design].file_name, design_name);
    }
  }

  // Beside the window where the screen has the room, else docked in what the design
  // spares or, where it spares too little, as a tab beside the values: never on top of a
  // control, also when the window is maximised, and at 100 % nothing scrolls, whichever
  // of the values and the sheet is in front.
  void the_sheet_never_covers_the_values_data() {
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<bool>("own_window");
    QTest::newRow("as it opens") << false << false;
    QTest::newRow("maximised") << true << false;
    QTest::newRow("in its own window") << false << true;
    QTest::newRow("in its own window, maximised") << true << true;
  }
  void the_sheet_never_covers_the_values() {
    QFETCH(bool, maximised);
    QFETCH(bool, own_window);
    Desktop run;
    if (maximised) {
      run.Window().showMaximized();
      run.Settle();
    }
    if (own_window) run.Window().findChild<QAction*>(QStringLiteral("viewSheetOwnWindow"))->setChecked(true);
    auto* view_sheet = run.Window().findChild<QAction*>(QStringLiteral("viewSheet"));
    view_sheet->trigger();
    run.Settle();
    QVERIFY(run.sheet->Shown() && view_sheet->isChecked());
    QWidget* page = run.sheet->Page();
    QVERIFY(page && page->isVisible());
    QDockWidget* panel = run.sheet->Panel();
    const bool floating = panel && panel->isVisible() && panel->isFloating();
    // As a tab at 200 %, the sheet scrolls with the design it stands in.
    const QRect sheet = floating ? panel->frameGeometry() : OnScreen(page) & DesignShown(run);
    QVERIFY(!sheet.isEmpty() && Available().contains(sheet));
    if (floating) QVERIFY(!sheet.intersects(run.Window().frameGeometry()));
    ControlsInView(run, sheet);

    // As a tab, the values are a click away, and the sheet still shows when they are.
    auto* tabs = run.Window().findChild<QTabWidget*>(QStringLiteral("ValueTabs"));
    QVERIFY(tabs);
    if (tabs->indexOf(page) < 0) return;
    QCOMPARE(tabs->currentWidget(), page);
    // Tab goes round the window and stops at the tabs; the page hands the focus on in
    // its own time.
    QWidget* name = run.Widget("VName");
    name->setFocus(Qt::TabFocusReason);
    bool at_tabs = false;
    for (int stop = 0; stop < 100 && (stop == 0 || QApplication::focusWidget() != name); ++stop) {
      QWidget* from = QApplication::focusWidget();
      QTest::keyClick(from, Qt::Key_Tab);
      QVERIFY2(QTest::qWaitFor([from] { return QApplication::focusWidget() != from; }, 10000),
               qPrintable(from->objectName() + " kept the focus"));
      at_tabs = at_tabs || QApplication::focusWidget() == tabs->tabBar();
    }
    QCOMPARE(QApplication::focusWidget(), name);
    QVERIFY(at_tabs);
    tabs->setCurrentIndex(tabs->indexOf(run.Window().findChild<QScrollArea*>(QStringLiteral("ValuePanel"))));
    run.Settle();
    QVERIFY(!page->isVisible());
    QVERIFY(run.sheet->Shown() && view_sheet->isChecked());
    ControlsInView(run, QRect());
    // Hidden, the tab goes with it.
    view_sheet->trigger();
    run.Settle();
    QVERIFY(!run.sheet->Shown() && !view_sheet->isChecked());
    QCOMPARE(tabs->count(), 1);
  }

 private:
  // No shown control of the window lies under the sheet, and at 100 % each shows whole
  // without anything scrolling; at 200 % the design scrolls, and its hidden part may lie
  // anywhere.
  static void ControlsInView(Desktop& run, const QRect& sheet) {
    const QRect shown = DesignShown(run);
    QVERIFY(shown.width() > 0);
    for (velk::ui::ControlBinder* binder : run.Window().Binding().Binders()) {
      QWidget* widget = binder->Widget();
      if (!widget->isVisible()) continue;
      const QString name = widget->objectName();
      QVERIFY2(!sheet.intersects(OnScreen(widget) & shown), qPrintable(name + " lies under the sheet"));
      if (AtFullSize()) QVERIFY2(shown.contains(OnScreen(widget)), qPrintable(name + " is out of view"));
    }
    if (!AtFullSize()) return;
    for (const char* name : {"DesignArea", "ValuePanel"}) {
      auto* area = run.Window().findChild<QScrollArea*>(QString::fromLatin1(name));
      QVERIFY2(area->horizontalScrollBar()->maximum() == 0, name);
      QVERIFY2(area->verticalScrollBar()->maximum() == 0, name);
    }
  }
};

int main(int argc, char* argv[]) {
  // As the desktop program does before its application object, for the sheet's page.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  LaptopScreenTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "laptop_screen_test.moc"

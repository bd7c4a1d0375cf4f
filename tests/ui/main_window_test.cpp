// The real main window: the logic started up on a small catalogue and drawn by Qt.
// The user's clicks, typing and menu shortcuts reach the logic, and every widget shows
// what the window model holds after the logic's nested reactions.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStyleOption>
#include <QTabWidget>
#include <QTextBrowser>
#include <QtTest>
#include <memory>

#include "files/design_session.h"
#include "support/test_folder.h"
#include "ui/about_window.h"
#include "ui/contrast.h"
#include "ui/file_text.h"
#include "ui/logic_commands.h"
#include "ui/qt_main_window.h"
#include "ui/sheet.h"
#include "ui/theme.h"
#include "ui/user_guide.h"
#include "workspace/design_editor.h"

using velk::Control;
using velk::ControlKind;
using velk::ui::FromFileText;
using velk::ui::QtMainWindow;

namespace {

// One chassis that takes one engine, and one modification whose level adds to the body.
constexpr const char* kMaster =
    "C,3,\"Buggy\",3,4,2,1,10,20,1,-1,1,\"driver + 1\",\"two doors\",1,\"N\",\"\",40\n"
    "E,\"Buggy\",\"Electric\",100,120,8,10,50,100,2,8.5,10,40,10\n"
    "M,1,\"Roll Cage\",1,1,0,\"Level\",\"Level < 3\",\"Body = Body + Level\"\n";

// One complete program per test: folder, scripted dialogs, logic, sheet, session and window.
// Widget() gives the Qt side of a name and Field() the model side of the same name, so a test can
// act on one and check the other.
class RunningWindow {
 public:
  // With the design session around the logic, as the program has it.
  RunningWindow() {
    // Both files are in the folder before the logic is given its path, so whichever step reads
    // them finds them.
    folder.Write("Velk.dat", kMaster);
    folder.Write("Template.htm", "<h1>#VName#</h1>\n");
    logic = std::make_unique<velk::DesignEditor>(dialogs, folder.Path());
    // As in the program; the sheet's renderer loads only when a test uses it.
    sheet = std::make_unique<velk::ui::Sheet>(*logic, dialogs);
    session = std::make_unique<velk::DesignSession>(*logic);
    // The window is built before StartUp runs. What it shows afterwards has therefore reached it
    // as changes to the model, and was not copied from a finished state.
    window = std::make_unique<QtMainWindow>(logic->Window(), velk::ui::SessionCommands(*session, *logic, sheet.get()));
    sheet->Attach(*window);
    session->StartUp();
  }

  // Waits until the window is active, because keyboard focus and menu shortcuts depend on that. It
  // returns false when the wait times out, so callers wrap it in QVERIFY. Tests that leave it out
  // must ask isHidden() and not isVisible().
  bool Show() {
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window.get());
  }

  // Ends the whole test program when there is no such widget, so callers use the result without
  // checking it.
  template <typename W>
  W* Widget(const char* name) const {
    W* widget = window->Binding().As<W>(name);
    if (!widget) qFatal("no widget for %s", name);
    return widget;
  }
  Control& Field(const char* name) { return logic->Field(name); }
  velk::WindowModel& Model() { return logic->Window(); }
  // The level controls are for a chosen modification: one is chosen and selected.
  void ChooseRollCage() {
    // AddModification takes the row selected in the list, so the selection comes first. Both calls
    // go to the logic directly and work before the window is shown.
    Model().SelectText(Field("ModList"), "Roll Cage");
    logic->AddModification();
  }

  // The order of these members matters: they are destroyed from the last to the first. The window
  // goes while the session, sheet and logic behind its commands still exist, and the folder goes
  // last.
  velk::test::TestFolder folder;
  velk::ScriptedDialogs dialogs;
  std::unique_ptr<velk::DesignEditor> logic;
  std::unique_ptr<velk::ui::Sheet> sheet;
  std::unique_ptr<velk::DesignSession> session;
  std::unique_ptr<QtMainWindow> window;
};

// The three Rows overloads bring a list, a combo box and a model control to the same form, so that
// any two can be compared with one QCOMPARE.
QStringList Rows(const QListWidget* list) {
  QStringList rows;
  for (int i = 0; i < list->count(); ++i) rows.append(list->item(i)->text());
  return rows;
}

QStringList Rows(const QComboBox* combo) {
  QStringList rows;
  for (int i = 0; i < combo->count(); ++i) rows.append(combo->itemText(i));
  return rows;
}

QStringList Rows(const Control& control) {
  QStringList rows;
  // The model holds its rows as std::string; FromFileText turns them into the QString that the
  // widgets hold.
  for (const std::string& row : control.rows) rows.append(FromFileText(row));
  return rows;
}

// Clicks the middle of the first row whose text is exactly this. It does not scroll, so the row
// has to be in view already.
void ClickRow(QListWidget* list, const QString& text) {
  const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
  if (found.isEmpty()) qFatal("no row %s", qPrintable(text));
  // The click goes to the viewport because visualItemRect gives its rectangle in the viewport's
  // coordinates.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
}

// The visible widgets a user reads or uses inside holder, not the holders between.
QList<QWidget*> ShownControls(QWidget* holder) {
  QList<QWidget*> found;
  // Only direct children are taken, and the recursion goes into holders alone. The inner parts of
  // a control, such as a list's viewport, are thus left out; they would count as overlapping the
  // control they belong to.
  for (QWidget* widget : holder->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // Dialogs can be children of a widget and still be windows of their own, with no place in this
    // layout. An invisible holder is skipped with everything in it.
    if (!widget->isVisible() || widget->isWindow()) continue;
    // The class name is compared exactly, since a qobject_cast to QWidget would match every
    // control as well. Only plain QWidgets and the four listed container kinds count as holders.
    const bool carries = QByteArray(widget->metaObject()->className()) == "QWidget" ||
                         qobject_cast<QSplitter*>(widget) || qobject_cast<QScrollArea*>(widget) ||
                         qobject_cast<QTabWidget*>(widget) || qobject_cast<QStackedWidget*>(widget);
    // A splitter's handle is neither a holder nor something the user reads, so it is in neither
    // group.
    if (qobject_cast<QSplitterHandle*>(widget)) continue;
    if (carries) {
      found += ShownControls(widget);
    } else {
      found.append(widget);
    }
  }
  return found;
}

// What differs between a control and its widget, or nothing when the widget shows the
// control as the model holds it.
QString Mismatch(const Control& control, QWidget* widget) {
  const QString name = QString::fromStdString(control.name);
  if (!widget) return name + ": no widget";
  // Equal values mean a disagreement here: hidden and meant to be visible, or not hidden and meant
  // to be invisible. isHidden() is the widget's own state and can be asked before the window is
  // shown, when isVisible() is false for every child.
  if (widget->isHidden() == control.visible) return name + ": visibility";
  if (widget->isEnabled() != control.enabled) return name + ": enabled state";
  const QString text = FromFileText(control.text);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    if (edit->text() != text) return name + ": text " + edit->text() + " instead of " + text;
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    if (label->text() != text) return name + ": caption " + label->text();
  } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
    // The model and Qt number the states differently. The model has 1 for checked and 2 for the
    // middle state; Qt has 2 for Checked and 1 for PartiallyChecked. A model value of 1 must
    // therefore meet a 2 in the widget, and 0 is unchecked in both.
    if (int(box->checkState()) != (control.check_state == 1 ? 2 : control.check_state == 2 ? 1 : 0)) {
      return name + ": check state";
    }
  } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
    if (Rows(list) != Rows(control)) return name + ": rows";
    // The selection is asked for, not the current row, because a Qt list can have a current row
    // with nothing selected. No selection becomes -1, which is compared directly with the model's
    // selected row.
    const QList<QListWidgetItem*> selected = list->selectedItems();
    const int row = selected.isEmpty() ? -1 : list->row(selected.front());
    if (row != control.selected) return name + ": selected row";
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    if (Rows(combo) != Rows(control)) return name + ": rows";
    if (combo->currentIndex() != control.selected) return name + ": selected row";
  } else if (auto* bar = qobject_cast<QScrollBar*>(widget)) {
    // The range and the step are compared along with the value: a bar at the right value with a
    // wrong range would still move wrongly under the user's hand.
    if (bar->value() != control.scroll_value || bar->minimum() != control.scroll_min ||
        bar->maximum() != control.scroll_max || bar->singleStep() != control.scroll_step) {
      return name + ": position or range";
    }
  } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
    if (button->text() != text) return name + ": caption";
  }
  // An empty string means no difference was found. A widget of a kind not named above ends here
  // too, with only its visibility and enabled state compared.
  return {};
}

// Goes through the model's controls, not the window's widgets, so a control without a widget is
// reported as well. Tests compare the result with an empty string; a failure then prints the
// control's name and what differs.
QString FirstMismatch(const RunningWindow& w) {
  for (const auto& control : w.logic->Window().Controls()) {
    const QString mismatch = Mismatch(*control, w.window->Binding().Widget(control->name));
    if (!mismatch.isEmpty()) return mismatch;
  }
  return {};
}

}  // namespace

// Finds an action by its object name, which does not depend on its caption or shortcut. Like
// RunningWindow::Widget, it ends the program when nothing is found.
QAction* Action(const QtMainWindow& window, const char* name) {
  auto* action = window.findChild<QAction*>(QString::fromLatin1(name));
  if (!action) qFatal("no action %s", name);
  return action;
}

// Qt Test runs each slot below as a test; a slot whose name ends in _data supplies the rows with
// which the slot of the same name is run. Every test builds its own RunningWindow, so no design
// carries over. The application's palette and the settings belong to the process and are shared
// between tests.
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // The user's own settings stay out of the tests.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
  void start_up_shows_the_catalogue();
  void every_widget_shows_its_control_after_start_up();
  void widgets_have_their_kinds_look_data();
  void widgets_have_their_kinds_look();
  void controls_stand_in_their_part_of_the_window_data();
  void controls_stand_in_their_part_of_the_window();
  void no_two_widgets_overlap_and_all_fit_the_window();
  void the_menu_has_its_items_and_shortcuts_data();
  void the_menu_has_its_items_and_shortcuts();
  void adding_a_modification_and_raising_its_level();
  void typing_a_level_and_enter_commits_it();
  void a_level_waiting_in_its_field_is_ended_by_open_and_committed_by_save();
  void a_click_on_the_selected_row_runs_the_lists_click_data();
  void a_click_on_the_selected_row_runs_the_lists_click();
  void shortcuts_reach_the_file_commands_data();
  void shortcuts_reach_the_file_commands();
  void ctrl_o_does_nothing();
  void ctrl_n_starts_a_new_design();
  void help_contents_opens_the_guide_in_either_theme();
  void about_opens_from_a_value_field_without_blocking();
  void ctrl_a_in_a_text_field_selects_all_of_it();
  void enter_adds_delete_removes_and_down_enters_the_list();
  void manage_books_answered_no_changes_nothing();
  void exit_closes_the_window_and_the_about_window();
  void typing_a_search_narrows_the_list_and_escape_brings_it_back();
  void ctrl_f_focuses_the_modification_search();
  void tab_visits_what_the_user_can_change_in_reading_order();
  void the_arrow_keys_read_the_value_fields_row_by_row();
  void a_multiplier_bar_takes_the_arrow_keys_once_enabled();
  void the_view_menu_chooses_and_keeps_the_theme();
  void warnings_stay_legible_in_every_theme_data();
  void warnings_stay_legible_in_every_theme();
  void boxes_and_scroll_handles_show_in_every_theme_data();
  void boxes_and_scroll_handles_show_in_every_theme();
};

void MainWindowTest::start_up_shows_the_catalogue() {
  RunningWindow w;
  QCOMPARE(w.window->windowTitle(), QStringLiteral("The Velk"));
  // Start-up must raise no message: the scripted dialogs would have recorded one.
  QVERIFY(w.dialogs.messages.empty());
  QCOMPARE(Rows(w.Widget<QListWidget>("ChassisList")), QStringList{"Buggy"});
  // The only row is also the current one, so the design starts with a chassis without any click.
  QCOMPARE(w.Widget<QListWidget>("ChassisList")->currentRow(), 0);
  QCOMPARE(Rows(w.Widget<QListWidget>("EngineList")), QStringList{"Electric"});
  QCOMPARE(w.Widget<QListWidget>("EngineList")->currentRow(), 0);
  QCOMPARE(Rows(w.Widget<QListWidget>("ModList")), QStringList{"Roll Cage"});
  QCOMPARE(w.Widget<QComboBox>("ChassisFilter")->currentText(), QStringLiteral("All"));
  QCOMPARE(w.Widget<QLineEdit>("VName")->text(), QStringLiteral("Vehicle Name"));
  QCOMPARE(w.Widget<QLineEdit>("Handling")->text(), QStringLiteral("3"));
  QCOMPARE(w.Widget<QLineEdit>("Seating")->text(), QStringLiteral("driver + 1"));
  // A crewed chassis (pilot -1) hides the pilot field and its label.
  QVERIFY(w.Widget<QLineEdit>("Pilot")->isHidden());
  // This test never shows the window, so isVisible() would be false even for a field that is meant
  // to be seen.
  QVERIFY(w.Widget<QLabel>("PilotLabel")->isHidden());
}

void MainWindowTest::every_widget_shows_its_control_after_start_up() {
  RunningWindow w;
  // Runs over every control in the model while the window is still unshown, which Mismatch allows
  // for by asking isHidden().
  QCOMPARE(FirstMismatch(w), QString());
}

void MainWindowTest::widgets_have_their_kinds_look_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("class_name");
  QTest::addColumn<bool>("user_can_change");
  // Only line edits have their frame checked; for the other kinds this column is false and is not
  // looked at.
  QTest::addColumn<bool>("framed");
  QTest::newRow("design name") << "VName" << "QLineEdit" << true << true;
  QTest::newRow("value field") << "Body" << "QLineEdit" << false << false;
  QTest::newRow("book, bordered") << "Book" << "QLineEdit" << false << true;
  QTest::newRow("markup, bordered") << "Markup" << "QLineEdit" << false << true;
  QTest::newRow("seating") << "Seating" << "QLineEdit" << true << true;
  QTest::newRow("entry") << "Entry" << "QLineEdit" << true << true;
  QTest::newRow("level") << "Level" << "QLineEdit" << true << true;
  QTest::newRow("cost") << "Cost" << "QLineEdit" << true << true;
  QTest::newRow("multiplier value") << "M_NCV" << "QLineEdit" << false << false;
  QTest::newRow("drone box") << "Drone" << "QCheckBox" << false << false;
  QTest::newRow("security box") << "Security" << "QCheckBox" << false << false;
  QTest::newRow("military box") << "Military" << "QCheckBox" << false << false;
  QTest::newRow("strict values") << "Snap" << "QCheckBox" << true << false;
  QTest::newRow("chassis filter") << "ChassisFilter" << "QComboBox" << true << false;
  // The bar cannot be used at first because its multiplier's box is unchecked; a later test checks
  // such a box and then moves the bar.
  QTest::newRow("multiplier bar") << "M_LuxuryScroll" << "QScrollBar" << false << false;
}

void MainWindowTest::widgets_have_their_kinds_look() {
  QFETCH(QString, control);
  QFETCH(QString, class_name);
  QFETCH(bool, user_can_change);
  QFETCH(bool, framed);
  RunningWindow w;
  // The level field is enabled only while a chosen modification is selected, and its row expects a
  // field that can be changed.
  w.ChooseRollCage();
  QWidget* widget = w.window->Binding().Widget(control.toStdString());
  QVERIFY(widget);
  QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), class_name);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    // A line edit can refuse typing in two ways, by being read-only or by being disabled, and
    // either one counts as not changeable. The other kinds have only the enabled state.
    QCOMPARE(!edit->isReadOnly() && edit->isEnabled(), user_can_change);
    QCOMPARE(edit->hasFrame(), framed);
  } else {
    QCOMPARE(widget->isEnabled(), user_can_change);
  }
  // The user picks from the combo box's rows and cannot type a text that is not among them.
  if (auto* combo = qobject_cast<QComboBox*>(widget)) QVERIFY(!combo->isEditable());
}

void MainWindowTest::controls_stand_in_their_part_of_the_window_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<bool>("right");
  QTest::addColumn<bool>("lower");
  QTest::newRow("design name") << "VName" << false << false;
  QTest::newRow("chassis list") << "ChassisList" << false << false;
  QTest::newRow("engine list") << "EngineList" << false << false;
  QTest::newRow("modification list") << "ModList" << false << true;
  QTest::newRow("chosen modifications") << "Mods" << false << true;
  QTest::newRow("level") << "Level" << false << true;
  QTest::newRow("cost") << "Cost" << true << false;
  QTest::newRow("suggested cost") << "CostY" << true << false;
  QTest::newRow("a value field") << "Handling" << true << false;
  QTest::newRow("a multiplier") << "M_SpecialScroll" << true << true;
  QTest::newRow("strict values") << "Snap" << true << true;
}

void MainWindowTest::controls_stand_in_their_part_of_the_window() {
  QFETCH(QString, control);
  QFETCH(bool, right);
  QFETCH(bool, lower);
  RunningWindow w;
  // The layout gives the widgets their final places when the window is shown, so positions are
  // read only after that.
  QVERIFY(w.Show());
  QWidget* central = w.window->centralWidget();
  // The left and the right side part at the splitter's handle between them.
  auto* sides = central->findChild<QSplitter*>(QStringLiteral("SideSplitter"));
  QVERIFY(sides);
  // QSplitter numbers its handles from 0, but handle 0 is at the very edge and stays hidden.
  // Handle 1 is the one between the first and the second side.
  QSplitterHandle* handle = sides->handle(1);
  const int divide = handle->mapTo(central, handle->rect().center()).x();
  // A splitter not yet laid out would give 0, and then nearly every control would count as being
  // on the right.
  QVERIFY(divide > 0);
  QWidget* widget = w.window->Binding().Widget(control.toStdString());
  // Widgets sit in nested holders, so their centres are mapped to the central widget, where the
  // divide is measured too.
  const QPoint centre = widget->mapTo(central, widget->rect().center());
  QCOMPARE(centre.x() > divide, right);
  QCOMPARE(centre.y() > central->height() / 2, lower);
}

void MainWindowTest::no_two_widgets_overlap_and_all_fit_the_window() {
  RunningWindow w;
  QVERIFY(w.Show());
  // The checks below hold for this size; with another one the layout would be judged under
  // different conditions.
  QCOMPARE(w.window->size(), QSize(1100, 750));
  QWidget* central = w.window->centralWidget();
  // Every visible widget in the window, the fixed captions included; the pages, the
  // splitters and scroll areas that hold them only carry them.
  QList<QPair<QString, QRect>> shown;
  for (QWidget* widget : ShownControls(central)) {
    const QRect place(widget->mapTo(central, QPoint(0, 0)), widget->size());
    QVERIFY2(central->rect().contains(place), qPrintable(widget->objectName() + " sticks out"));
    // Fixed captions may have no object name. Their text then names them in the failure message.
    const QString name = widget->objectName().isEmpty() ? widget->property("text").toString() : widget->objectName();
    shown.append({name, place});
  }
  // Guards the loops around it: if ShownControls found next to nothing, they would pass without
  // having compared anything.
  QVERIFY(shown.size() > 60);
  for (int i = 0; i < shown.size(); ++i) {
    // Starting at i + 1 takes each pair once and never a widget with itself. Neighbours that only
    // touch pass: a rectangle 10 wide from x = 0 ends at 9, and one starting at 10 does not
    // intersect it.
    for (int j = i + 1; j < shown.size(); ++j) {
      QVERIFY2(!shown[i].second.intersects(shown[j].second),
               qPrintable(shown[i].first + " overlaps " + shown[j].first));
    }
  }
}

void MainWindowTest::the_menu_has_its_items_and_shortcuts_data() {
  QTest::addColumn<QString>("menu");
  QTest::addColumn<QStringList>("items");  // caption and shortcut; "-" for a separator
  // An item without a shortcut ends at the tab. One with several has them joined by "; ", the way
  // listToString writes them, as Redo does in the Edit menu.
  QTest::newRow("File") << "&File"
                        << QStringList{"&New\tCtrl+N",
                                       "&Open\tCtrl+L",
                                       "Open &Recent\t",
                                       "Sa&ve\tCtrl+Shift+S",
                                       "&Save As\tCtrl+S",
                                       "D&uplicate as Variant\t",
                                       "-",
                                       "&Export to HTML\tCtrl+E",
                                       "Export to P&DF...\t",
                                       "Export Desi&gns to PDF...\t",
                                       "Export Sheet as &Image...\t",
                                       "&Print...\tCtrl+P",
                                       "-",
                                       "E&xit\t"};
  QTest::newRow("Edit") << "&Edit" << QStringList{"&Undo\tCtrl+Z", "&Redo\tCtrl+Shift+Z; Ctrl+Y", "-",
                                                  "&Copy Design as Text\tCtrl+Shift+C"};
  QTest::newRow("View") << "&View"
                        << QStringList{"&Sheet\t", "Sheet in Own &Window\t", "&Find Modification\tCtrl+F",
                                       "&Theme\t"};
  QTest::newRow("Books") << "&Books" << QStringList{"&Manage\tCtrl+M", "&Reload Catalogue\tF5"};
  QTest::newRow("Help") << "&Help" << QStringList{"&Contents\tF1", "&About\tCtrl+A"};
}

void MainWindowTest::the_menu_has_its_items_and_shortcuts() {
  QFETCH(QString, menu);
  QFETCH(QStringList, items);
  RunningWindow w;
  QMenu* found = nullptr;
  for (QAction* action : w.window->menuBar()->actions()) {
    // The caption is compared with its ampersand, so the access key is checked together with the
    // name.
    if (action->text() == menu) found = action->menu();
  }
  QVERIFY(found);
  QStringList shown;
  for (QAction* action : found->actions()) {
    // Builds the same form as the expected rows, so that one comparison covers captions,
    // shortcuts, separators and their order.
    shown.append(action->isSeparator() ? QStringLiteral("-")
                                       : action->text() + '\t' + QKeySequence::listToString(action->shortcuts()));
  }
  QCOMPARE(shown, items);
  for (QAction* action : found->actions()) {
    if (action->isSeparator()) continue;
    // Holds right after start-up, for Undo and Redo too, although nothing has been changed yet.
    QVERIFY2(action->isEnabled(), qPrintable(action->text()));
  }
}

void MainWindowTest::adding_a_modification_and_raising_its_level() {
  RunningWindow w;
  QVERIFY(w.Show());
  // The row is selected first because the button adds the row selected in this list.
  ClickRow(w.Widget<QListWidget>("ModList"), "Roll Cage");
  QTest::mouseClick(w.Widget<QPushButton>("AddModButton"), Qt::LeftButton);
  QCOMPARE(Rows(w.Widget<QListWidget>("Mods")), QStringList{"Roll Cage"});
  QCOMPARE(w.Widget<QListWidget>("Mods")->currentRow(), 0);
  QCOMPARE(w.Widget<QLabel>("LevelLabel")->text(), QStringLiteral("Level"));

  // A modification is added at level 0, so three presses give 3. Its rule "Body = Body + Level"
  // then raises the body from 2 to 5.
  for (int press = 0; press < 3; ++press) QTest::mouseClick(w.Widget<QPushButton>("LevelUp"), Qt::LeftButton);
  QCOMPARE(w.Widget<QLineEdit>("Level")->text(), QStringLiteral("3"));
  QCOMPARE(w.Widget<QLineEdit>("Body")->text(), QStringLiteral("5"));  // 2 + level 3
  // Level 3 breaks the limit "Level < 3": the level field warns.
  QCOMPARE(w.Widget<QLineEdit>("Level")->palette().color(QPalette::Base), QColor(255, 192, 192));
  // Level 2 meets the limit again, as 2 < 3, and the warning has to go with the same press that
  // lowers the level.
  QTest::mouseClick(w.Widget<QPushButton>("LevelDown"), Qt::LeftButton);
  QCOMPARE(w.Widget<QLineEdit>("Level")->text(), QStringLiteral("2"));
  QVERIFY(w.Widget<QLineEdit>("Level")->palette().color(QPalette::Base) != QColor(255, 192, 192));
  QCOMPARE(FirstMismatch(w), QString());
}

void MainWindowTest::typing_a_level_and_enter_commits_it() {
  RunningWindow w;
  QVERIFY(w.Show());
  ClickRow(w.Widget<QListWidget>("ModList"), "Roll Cage");
  QTest::mouseClick(w.Widget<QPushButton>("AddModButton"), Qt::LeftButton);
  auto* level = w.Widget<QLineEdit>("Level");
  QTest::mouseClick(level, Qt::LeftButton);
  // With the old text selected, the typed digit replaces it; otherwise it would be added to the 0
  // already there.
  level->selectAll();
  QTest::keyClicks(level, "2");
  QTest::keyClick(level, Qt::Key_Return);
  // Read from the logic and not from the field, since the field would show the typed 2 even if
  // nothing had been committed. The body follows: 2 + 2 = 4.
  QCOMPARE(w.logic->LevelOf(**w.logic->ChosenMods.Find("Roll Cage")), 2);
  QCOMPARE(w.Widget<QLineEdit>("Body")->text(), QStringLiteral("4"));

  // A word is no level: leaving the field turns it into 0.
  level->selectAll();
  QTest::keyClicks(level, "abc");
  // The click moves the focus to another field, and losing the focus commits the level without
  // Enter.
  QTest::mouseClick(w.Widget<QLineEdit>("VName"), Qt::LeftButton);
  QCOMPARE(level->text(), QStringLiteral("0"));
  QCOMPARE(w.logic->LevelOf(**w.logic->ChosenMods.Find("Roll Cage")), 0);
}

void MainWindowTest::a_level_waiting_in_its_field_is_ended_by_open_and_committed_by_save() {
  RunningWindow w;
  QVERIFY(w.Show());
  // The file gives Roll Cage level 1, while the design made below has it at 2. The two differ so
  // that the level surviving the load can be told apart.
  w.folder.Write("loaded.vlk",
                 "\"Velk v1.3\"\n\"Loaded\"\n\"Buggy\"\n\"Electric\"\n\"s\"\n\"e\"\n0,0,0,0,0\n"
                 "1,\"Roll Cage\"\n");
  ClickRow(w.Widget<QListWidget>("ModList"), "Roll Cage");
  QTest::mouseClick(w.Widget<QPushButton>("AddModButton"), Qt::LeftButton);
  QTest::mouseClick(w.Widget<QPushButton>("LevelUp"), Qt::LeftButton);
  QTest::mouseClick(w.Widget<QPushButton>("LevelUp"), Qt::LeftButton);
  auto* level = w.Widget<QLineEdit>("Level");
  auto* name = w.Widget<QLineEdit>("VName");
  // Looks the modification up on every call, so after Open it reads the entry of the design that
  // is open then, not one kept from before. The modification has to be among the chosen ones.
  auto level_of_roll_cage = [&w] { return w.logic->LevelOf(**w.logic->ChosenMods.Find("Roll Cage")); };

  // Into the level field, then Open, then a click anywhere: the loaded level stays.
  QTest::mouseClick(level, Qt::LeftButton);
  // The file and the answer are laid ready before the key is pressed, because the whole command
  // runs inside keyClick and asks for them there.
  w.dialogs.files = {(w.folder.Path() / "loaded.vlk").string()};
  w.dialogs.answers.push_back(velk::Answer::No);  // the changes made here are dropped
  QTest::keyClick(level, Qt::Key_L, Qt::ControlModifier);
  QCOMPARE(w.dialogs.messages, std::vector<std::string>{"Save the changes to Vehicle Name?"});
  QCOMPARE(name->text(), QStringLiteral("Loaded"));
  // The level field loses the focus here. If it still held the old 2 as waiting input, this is
  // where it would overwrite the loaded 1.
  QTest::mouseClick(name, Qt::LeftButton);
  QCOMPARE(level_of_roll_cage(), 1);

  // A level typed without Enter goes into the saved file.
  ClickRow(w.Widget<QListWidget>("Mods"), "Roll Cage");
  QTest::mouseClick(level, Qt::LeftButton);
  level->selectAll();
  QTest::keyClicks(level, "2");
  w.dialogs.files = {(w.folder.Path() / "typed.vlk").string()};
  // The shortcut is pressed inside the field, so the focus never leaves it. The save itself has to
  // commit the typed 2 before writing the file.
  QTest::keyClick(level, Qt::Key_S, Qt::ControlModifier);
  // The comma in front makes the 2 a whole value, so a level such as 12 would not match.
  QVERIFY(w.folder.Read("typed.vlk").find(",2,\"Roll Cage\"") != std::string::npos);
  QCOMPARE(level_of_roll_cage(), 2);
  // The commit also recalculates the design: 2 + 2 = 4.
  QCOMPARE(w.Widget<QLineEdit>("Body")->text(), QStringLiteral("4"));
  QCOMPARE(FirstMismatch(w), QString());
}

void MainWindowTest::a_click_on_the_selected_row_runs_the_lists_click_data() {
  QTest::addColumn<QString>("list");
  QTest::addColumn<QString>("row");
  QTest::newRow("ChassisList") << "ChassisList"
                               << "Buggy";
  QTest::newRow("EngineList") << "EngineList"
                              << "Electric";
  QTest::newRow("ModList") << "ModList"
                           << "Roll Cage";
  QTest::newRow("Mods") << "Mods"
                        << "Roll Cage";
}

// A click on a row that is already selected changes no selection, so a list that reacted only to
// changes would miss it. The test counts how often the control's handler runs and checks that its
// effect, the book shown, follows.
void MainWindowTest::a_click_on_the_selected_row_runs_the_lists_click() {
  QFETCH(QString, list);
  QFETCH(QString, row);
  RunningWindow w;
  QVERIFY(w.Show());
  // Adding Roll Cage puts a selected row in the chosen list too, so all four lists have one for
  // their data row.
  ClickRow(w.Widget<QListWidget>("ModList"), "Roll Cage");
  QTest::mouseClick(w.Widget<QPushButton>("AddModButton"), Qt::LeftButton);
  const std::string name = list.toStdString();
  auto* widget = w.Widget<QListWidget>(name.c_str());
  Control& control = w.Field(name.c_str());
  // The precondition of the test: the row about to be clicked is the selected one already.
  QCOMPARE(FromFileText(control.SelectedText()), row);

  int clicks = 0;
  const std::function<void()> handler = control.on_change;
  // The wrapper counts and then calls the real handler, so the logic reacts as usual and the book
  // can be checked afterwards.
  control.on_change = [&clicks, handler] {
    ++clicks;
    handler();
  };
  // Emptied first, so that a book name found later must have been written by the clicks.
  w.Model().SetText(w.Field("Book"), "");
  ClickRow(widget, row);
  ClickRow(widget, row);
  // Put back before the function ends: clicks is declared after w and is destroyed before it, and
  // the wrapper must not outlive the counter it refers to.
  control.on_change = handler;
  QCOMPARE(clicks, 2);
  // The book shown is the one of the list clicked last.
  QCOMPARE(w.Widget<QLineEdit>("Book")->text(),
           name == "ModList" || name == "Mods" ? QStringLiteral("Velk") : QString());
  QCOMPARE(FirstMismatch(w), QString());
}

void MainWindowTest::shortcuts_reach_the_file_commands_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<bool>("save");
  QTest::addColumn<QString>("extension");
  // Which of the dialog's file types is preselected; the export asks for the second, the other two
  // for the first.
  QTest::addColumn<int>("filter_index");
  QTest::newRow("open, Ctrl+L") << int(Qt::Key_L) << false << ".vlk" << 1;
  QTest::newRow("save as, Ctrl+S") << int(Qt::Key_S) << true << ".vlk" << 1;
  QTest::newRow("export, Ctrl+E") << int(Qt::Key_E) << true << ".htm" << 2;
}

void MainWindowTest::shortcuts_reach_the_file_commands() {
  QFETCH(int, key);
  QFETCH(bool, save);
  QFETCH(QString, extension);
  QFETCH(int, filter_index);
  RunningWindow w;
  QVERIFY(w.Show());
  // From inside a text field, whose own Ctrl+E would move its cursor.
  auto* name = w.Widget<QLineEdit>("VName");
  name->setFocus(Qt::MouseFocusReason);
  // No file is laid ready for the dialog. The test looks only at the request the command makes.
  QTest::keyClick(name, static_cast<Qt::Key>(key), Qt::ControlModifier);
  // Exactly one request: the key must reach the command, and must not run it twice.
  QCOMPARE(w.dialogs.file_requests.size(), std::size_t{1});
  QCOMPARE(w.dialogs.file_requests.front().save, save);
  QCOMPARE(QString::fromStdString(w.dialogs.file_requests.front().default_extension), extension);
  QCOMPARE(w.dialogs.file_requests.front().filter_index, filter_index);
}

// Open is on Ctrl+L, and Ctrl+O is left without a command. It is pressed in a text field and in a
// list, since each handles keys in its own way.
void MainWindowTest::ctrl_o_does_nothing() {
  RunningWindow w;
  QVERIFY(w.Show());
  auto* name = w.Widget<QLineEdit>("VName");
  name->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(name, Qt::Key_O, Qt::ControlModifier);
  QTest::keyClick(w.Widget<QListWidget>("ChassisList"), Qt::Key_O, Qt::ControlModifier);
  QVERIFY(w.dialogs.file_requests.empty());
  QVERIFY(w.dialogs.messages.empty());
}

void MainWindowTest::ctrl_n_starts_a_new_design() {
  RunningWindow w;
  QVERIFY(w.Show());
  auto* name = w.Widget<QLineEdit>("VName");
  name->setFocus(Qt::MouseFocusReason);
  name->selectAll();
  QTest::keyClicks(name, "Dune Hopper");
  // Each typed letter reaches the model at once, without Enter or a change of focus, so the
  // question below can use the new name.
  QCOMPARE(w.Field("VName").text, std::string("Dune Hopper"));
  ClickRow(w.Widget<QListWidget>("ModList"), "Roll Cage");
  QTest::mouseClick(w.Widget<QPushButton>("AddModButton"), Qt::LeftButton);
  QCOMPARE(w.Widget<QListWidget>("Mods")->count(), 1);

  w.dialogs.answers.push_back(velk::Answer::No);  // the changes made here are dropped
  // The answer No drops the changes and lets the command go on; it does not cancel it. The name
  // returns to the one seen at start-up and the chosen list is empty.
  QTest::keyClick(name, Qt::Key_N, Qt::ControlModifier);
  QCOMPARE(w.dialogs.messages, std::vector<std::string>{"Save the changes to Dune Hopper?"});
  QCOMPARE(name->text(), QStringLiteral("Vehicle Name"));
  QCOMPARE(w.Widget<QListWidget>("Mods")->count(), 0);
  QCOMPARE(FirstMismatch(w), QString());
}

// The guide ships inside the program: it opens without a file or a network, holds every
// part a new user asks about, and is drawn in the theme's colours.
void MainWindowTest::help_contents_opens_the_guide_in_either_theme() {
  RunningWindow w;
  QVERIFY(w.Show());
  // Both themes are tried on the same window, so the second round also checks that a guide already
  // shown once takes on new colours.
  for (const velk::ui::Theme theme : {velk::ui::Theme::Light, velk::ui::Theme::Dark}) {
    w.window->ApplyTheme(theme);
    w.window->findChild<QAction*>(QStringLiteral("helpContents"))->trigger();
    velk::ui::UserGuide* guide = w.window->Guide();
    QVERIFY(guide);
    QTRY_VERIFY(guide->isVisible());
    QVERIFY(!guide->isModal());
    const QString text = guide->Text()->toPlainText();
    for (const char* part : {"Getting started", "Chassis.", "Engine.", "Add.", "Levels.", "Share.", "What fits",
                             "Why a number", "Sharing", "Books"}) {
      QVERIFY2(text.contains(QString::fromLatin1(part)), part);
    }
    // The application hands its new palette to its windows in its own time.
    QTRY_COMPARE(guide->Text()->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    const QPalette palette = guide->Text()->palette();
    // Lightness runs from 0 to 255, so 128 is the middle. The background must be in the dark half
    // for the dark theme and only for that one.
    QCOMPARE(palette.color(QPalette::Base).lightness() < 128, theme == velk::ui::Theme::Dark);
    QVERIFY(velk::ui::Contrast(palette.color(QPalette::Text), palette.color(QPalette::Base)) >= 4.5);
    // Hidden again, so that in the next round a visible guide proves that the command opened it.
    guide->hide();
  }
}

void MainWindowTest::about_opens_from_a_value_field_without_blocking() {
  RunningWindow w;
  QVERIFY(w.Show());
  auto* speed = w.Widget<QLineEdit>("Speed");
  speed->setFocus(Qt::MouseFocusReason);
  // A value field may select its text when it gets the focus. With that cleared, any selection
  // found later would come from Ctrl+A.
  speed->deselect();
  QTest::keyClick(speed, Qt::Key_A, Qt::ControlModifier);
  velk::ui::AboutWindow* about = w.window->About();
  QTRY_VERIFY(about->isVisible());
  QVERIFY(!about->isModal());
  QVERIFY(!speed->hasSelectedText());  // the field did not take Ctrl+A as select-all
  QCOMPARE(about->windowTitle(), QStringLiteral("About The Velk"));
  QCOMPARE(about->findChild<QLabel*>("ProgramName")->text(), QStringLiteral("The Velk"));
  // VELK_VERSION has to be a string literal, because the compiler joins it to the text in front of
  // it.
  QCOMPARE(about->findChild<QLabel*>("Version")->text(), QStringLiteral("Version " VELK_VERSION));
  QVERIFY(!about->findChild<QLabel*>("Credits")->text().isEmpty());

  // The main window goes on working beside it.
  QTest::mouseClick(w.Widget<QPushButton>("LevelUp"), Qt::LeftButton);
  QTest::mouseClick(about->OkButton(), Qt::LeftButton);
  QVERIFY(!about->isVisible());
  QVERIFY(w.window->isVisible());
}

// Ctrl+A is About wherever it would select nothing; a field the user types into keeps
// it, and the next typed word replaces the field's text instead of landing in About.
void MainWindowTest::ctrl_a_in_a_text_field_selects_all_of_it() {
  RunningWindow w;
  // Without a chosen modification the level field is disabled and could not take the focus in the
  // loop.
  w.ChooseRollCage();
  QVERIFY(w.Show());
  for (const char* name : {"VName", "ModSearch", "Level"}) {
    auto* field = w.Widget<QLineEdit>(name);
    field->setFocus(Qt::MouseFocusReason);
    // Gives every field something to select. The search field starts empty, and selecting all of
    // an empty text leaves hasSelectedText() false.
    field->setText(QStringLiteral("Old Text"));
    field->deselect();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QVERIFY2(field->hasSelectedText(), name);
    QCOMPARE(field->selectedText(), field->text());
    QVERIFY2(!w.window->About()->isVisible(), name);
  }
  auto* vehicle = w.Widget<QLineEdit>("VName");
  vehicle->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(vehicle, Qt::Key_A, Qt::ControlModifier);
  // Typing over the selection leaves only the new word. Had Ctrl+A selected nothing, the letters
  // would have been added to the text already there.
  QTest::keyClicks(vehicle, QStringLiteral("Rover"));
  QCOMPARE(w.Field("VName").text, std::string("Rover"));
  QVERIFY(!w.window->About()->isVisible());
}

// The lists by keyboard: Enter adds the modification row with the focus, as a double
// click does; Delete removes the chosen one; Down in a search field moves into its list.
void MainWindowTest::enter_adds_delete_removes_and_down_enters_the_list() {
  RunningWindow w;
  QVERIFY(w.Show());
  auto* search = w.Widget<QLineEdit>("ModSearch");
  auto* mod_list = w.Widget<QListWidget>("ModList");
  auto* mods = w.Widget<QListWidget>("Mods");
  search->setFocus(Qt::ShortcutFocusReason);
  // Down moves the focus from the search field to its list, so the keys that follow are sent to
  // the list itself.
  QTest::keyClick(search, Qt::Key_Down);
  QVERIFY(mod_list->hasFocus());
  QTest::keyClick(mod_list, Qt::Key_Space);
  QCOMPARE(w.Field("ModList").selected, 0);
  QTest::keyClick(mod_list, Qt::Key_Return);
  QCOMPARE(Rows(w.Field("Mods")), QStringList{QStringLiteral("Roll Cage")});
  QVERIFY(mod_list->hasFocus());  // the key stays with the list: the next Enter adds again

  mods->setFocus(Qt::TabFocusReason);
  // The row is selected through the model, and the Delete that follows has to act on it.
  w.Model().Select(w.Field("Mods"), 0);
  QTest::keyClick(mods, Qt::Key_Delete);
  QVERIFY(w.Field("Mods").rows.empty());

  // The same key is tried in the other search field, as each of them has to lead to its own list.
  auto* chassis_search = w.Widget<QLineEdit>("ChassisSearch");
  chassis_search->setFocus(Qt::ShortcutFocusReason);
  QTest::keyClick(chassis_search, Qt::Key_Down);
  QVERIFY(w.Widget<QListWidget>("ChassisList")->hasFocus());
}

void MainWindowTest::manage_books_answered_no_changes_nothing() {
  RunningWindow w;
  QVERIFY(w.Show());
  w.dialogs.answers.push_back(velk::Answer::No);
  bool manager_shown = false;
  // Called in place of a real dialog; it only notes that the command got as far as showing the
  // manager.
  w.dialogs.book_manager = [&manager_shown](velk::BookManager&) { manager_shown = true; };
  QTest::keyClick(w.Widget<QLineEdit>("VName"), Qt::Key_M, Qt::ControlModifier);
  QCOMPARE(w.dialogs.messages, (std::vector<std::string>{"This will clear the current vehicle.  Continue?"}));
  QVERIFY(!manager_shown);

  // The second try takes the other branch, which shows that the first one stopped because of the
  // answer and not for another reason.
  w.dialogs.answers.push_back(velk::Answer::Yes);
  QTest::keyClick(w.Widget<QLineEdit>("VName"), Qt::Key_M, Qt::ControlModifier);
  QVERIFY(manager_shown);
  // Start-up ran again behind the dialog and the widgets followed it.
  QCOMPARE(Rows(w.Widget<QListWidget>("ChassisList")), QStringList{"Buggy"});
  QCOMPARE(FirstMismatch(w), QString());
}

void MainWindowTest::exit_closes_the_window_and_the_about_window() {
  RunningWindow w;
  QVERIFY(w.Show());
  // A second window is open, so that Exit has more than the main window to close.
  w.window->About()->show();
  QAction* exit = w.window->findChild<QAction*>("fileExit");
  QVERIFY(exit);
  exit->trigger();
  // Closing only hides the window here. The object still belongs to w, so both windows can be
  // asked afterwards.
  QVERIFY(!w.window->isVisible());
  QVERIFY(!w.window->About()->isVisible());
}

void MainWindowTest::typing_a_search_narrows_the_list_and_escape_brings_it_back() {
  RunningWindow w;
  QVERIFY(w.Show());
  auto* search = w.Widget<QLineEdit>("ModSearch");
  auto* list = w.Widget<QListWidget>("ModList");
  search->setFocus(Qt::TabFocusReason);
  // Typed in capitals to find "Roll Cage", so the search must ignore case. The S that follows
  // makes it "CAGES", which matches nothing.
  QTest::keyClicks(search, "CAGE");
  QCOMPARE(Rows(list), QStringList{"Roll Cage"});
  QTest::keyClicks(search, "S");
  QCOMPARE(Rows(list), QStringList{});
  QTest::keyClick(search, Qt::Key_Escape);
  QCOMPARE(search->text(), QString());
  QCOMPARE(Rows(list), QStringList{"Roll Cage"});
  QCOMPARE(FirstMismatch(w), QString());
}

void MainWindowTest::ctrl_f_focuses_the_modification_search() {
  RunningWindow w;
  QVERIFY(w.Show());
  auto* name = w.Widget<QLineEdit>("VName");
  name->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(name, Qt::Key_F, Qt::ControlModifier);
  // The focus may arrive only after further events, so the check is repeated for a while before it
  // fails.
  QTRY_VERIFY(w.Widget<QLineEdit>("ModSearch")->hasFocus());
  QCOMPARE(Action(*w.window, "viewFindModification")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
}

void MainWindowTest::tab_visits_what_the_user_can_change_in_reading_order() {
  RunningWindow w;
  // Tab skips disabled widgets, and the level controls are expected among the stops.
  w.ChooseRollCage();
  QVERIFY(w.Show());
  QWidget* first = w.Widget<QLineEdit>("VName");
  first->setFocus(Qt::TabFocusReason);
  QStringList visited{first->objectName()};
  // The limit ends the walk if Tab never comes back to the first field; the check on the focus
  // after the loop then fails.
  for (int stop = 0; stop < 100; ++stop) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* now = QApplication::focusWidget();
    // Tested before the name is appended, so the first field is in the list once.
    if (now == first) break;
    auto* field = qobject_cast<QLineEdit*>(now);
    QVERIFY2(!field || !field->isReadOnly(), qPrintable(now->objectName() + " is read-only"));
    visited.append(now->objectName());
  }
  QCOMPARE(visited.first(), QStringLiteral("VName"));
  QCOMPARE(QApplication::focusWidget(), first);  // round the window and back
  const QStringList in_order{"VName",    "ChassisSearch", "ChassisFilter", "ChassisBookFilter", "ChassisList",
                             "EngineList", "ModSearch",   "ModFilter",     "ModBookFilter",     "ModList",
                             "AddModButton", "DelModButton", "Mods",       "LevelUp",           "Level",
                             "LevelDown", "Cost",          "CostY",        "Seating",           "Entry",
                             "Snap",      "M_AmbulanceC",  "M_NCVC",       "M_UnusualC",        "M_LuxuryC",
                             "M_SpecialC"};
  // Each name must stand later than the one before it, and stops in between are allowed. A name
  // that was not visited has index -1, which is never greater than last, so it fails as well, even
  // in first place.
  int last = -1;
  for (const QString& name : in_order) {
    const int at = static_cast<int>(visited.indexOf(name));
    QVERIFY2(at > last, qPrintable(name + " out of order in " + visited.join(' ')));
    last = at;
  }
}

void MainWindowTest::the_arrow_keys_read_the_value_fields_row_by_row() {
  RunningWindow w;
  QVERIFY(w.Show());
  w.Widget<QLineEdit>("CostY")->setFocus(Qt::TabFocusReason);
  const struct {
    Qt::Key key;
    const char* lands_on;
  } moves[] = {{Qt::Key_Down, "Body"},    {Qt::Key_Right, "Armour"}, {Qt::Key_Down, "OffRoad"},
               {Qt::Key_Down, "CFMax"},   {Qt::Key_Right, "CFUsed"}, {Qt::Key_Up, "OffRoad"},
               {Qt::Key_Left, "Handling"}, {Qt::Key_Up, "Body"},     {Qt::Key_Up, "CostY"}};
  for (const auto& move : moves) {
    QTest::keyClick(QApplication::focusWidget(), move.key);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(move.lands_on));
  }
  // A value field that has the focus shows it: its text is selected.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  auto* body = w.Widget<QLineEdit>("Body");
  QVERIFY(body->hasFocus());
  QCOMPARE(body->selectedText(), body->text());
}

void MainWindowTest::a_multiplier_bar_takes_the_arrow_keys_once_enabled() {
  RunningWindow w;
  QVERIFY(w.Show());
  auto* box = w.Widget<QCheckBox>("M_NCVC");
  box->setFocus(Qt::TabFocusReason);
  // Space checks the box, which enables its bar; until then the bar cannot take the focus.
  QTest::keyClick(box, Qt::Key_Space);
  QCOMPARE(w.Field("M_NCVC").check_state, 1);
  // The bar comes just before its box in the tab order, so going back one stop reaches it.
  QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
  auto* bar = w.Widget<QScrollBar>("M_NCVscroll");
  QTRY_VERIFY(bar->hasFocus());
  const struct {
    Qt::Key key;
    int value;
  } keys[] = {{Qt::Key_Right, 50}, {Qt::Key_Up, 75}, {Qt::Key_Left, 50}, {Qt::Key_Down, 25},
              {Qt::Key_End, 250}, {Qt::Key_PageDown, 225}, {Qt::Key_Home, 25}};
  for (const auto& key : keys) {
    QTest::keyClick(bar, key.key);
    QCOMPARE(w.Field("M_NCVscroll").scroll_value, key.value);
  }
  // The text is the bar's value divided by 100, without closing zeros: 25 shows as 0.25, and 50 as
  // 0.5.
  QCOMPARE(w.Field("M_NCV").text, std::string("0.25"));
  QTest::keyClick(bar, Qt::Key_Right);
  QCOMPARE(w.Field("M_NCV").text, std::string("0.5"));
}

void MainWindowTest::the_view_menu_chooses_and_keeps_the_theme() {
  // A theme saved earlier would decide how the first window comes up, so the setting is removed
  // before anything is built.
  QSettings(QStringLiteral("velk"), QStringLiteral("velk")).remove(QStringLiteral("view/theme"));
  // Taken before any window exists, to have something to compare with once the first window is
  // gone.
  const QColor system_window = QApplication::palette().color(QPalette::Window);
  {
    // The block destroys this window at its end. Only then can the test see the palette return and
    // a new window read the saved choice.
    RunningWindow w;
    QVERIFY(Action(*w.window, "themeSystem")->isChecked());
    Action(*w.window, "themeDark")->trigger();
    QVERIFY(Action(*w.window, "themeDark")->isChecked());
    QVERIFY(!Action(*w.window, "themeSystem")->isChecked());
    QVERIFY(QApplication::palette().color(QPalette::Window).lightness() < 100);
    QCOMPARE(velk::ui::SavedTheme(), velk::ui::Theme::Dark);
  }
  // The dark palette was set for the whole application, and it must not outlast the window that
  // set it.
  QCOMPARE(QApplication::palette().color(QPalette::Window), system_window);
  {
    // The next start comes up dark, and the menu says so.
    RunningWindow w;
    QVERIFY(Action(*w.window, "themeDark")->isChecked());
    QVERIFY(QApplication::palette().color(QPalette::Window).lightness() < 100);
    Action(*w.window, "themeLight")->trigger();
    QCOMPARE(velk::ui::SavedTheme(), velk::ui::Theme::Light);
    QVERIFY(QApplication::palette().color(QPalette::Window).lightness() > 150);
  }
  // Removed again, so that windows built by later tests do not start with the light theme.
  QSettings(QStringLiteral("velk"), QStringLiteral("velk")).remove(QStringLiteral("view/theme"));
}

void MainWindowTest::warnings_stay_legible_in_every_theme_data() {
  // The theme travels as an int, a type Qt Test knows already, and is cast back where it is used.
  QTest::addColumn<int>("theme");
  QTest::newRow("system") << int(velk::ui::Theme::System);
  QTest::newRow("light") << int(velk::ui::Theme::Light);
  QTest::newRow("dark") << int(velk::ui::Theme::Dark);
}

// The warning colour of a level and of a value stays legible (WCAG AA, 4.5:1) under
// the theme's text, also when the theme changes while the warning shows.
void MainWindowTest::warnings_stay_legible_in_every_theme() {
  QFETCH(int, theme);
  RunningWindow w;
  QVERIFY(w.Show());
  ClickRow(w.Widget<QListWidget>("ModList"), "Roll Cage");
  QTest::mouseClick(w.Widget<QPushButton>("AddModButton"), Qt::LeftButton);
  for (int press = 0; press < 3; ++press) QTest::mouseClick(w.Widget<QPushButton>("LevelUp"), Qt::LeftButton);
  // Speed gets its warning directly in the model, whereas Level earned its own by reaching 3
  // against the limit "Level < 3".
  w.logic->Window().SetWarning(w.Field("Speed"), true);
  // Applied after both warnings are showing, so their colours have to be worked out again for the
  // new palette.
  w.window->ApplyTheme(static_cast<velk::ui::Theme>(theme));
  for (const char* name : {"Level", "Speed"}) {
    const QPalette palette = w.Widget<QLineEdit>(name)->palette();
    const QColor background = palette.color(QPalette::Base);
    QCOMPARE(background, velk::ui::WarningColour(QApplication::palette()));
    QVERIFY2(velk::ui::Contrast(palette.color(QPalette::Text), background) >= 4.5, name);
  }
  // The book field keeps the window's face colour of the theme.
  QCOMPARE(w.Widget<QLineEdit>("Book")->palette().color(QPalette::Base),
           QApplication::palette().color(QPalette::Window));
  // The palette belongs to the whole application, so it is set back before the next row or test.
  w.window->ApplyTheme(velk::ui::Theme::System);
}

void MainWindowTest::boxes_and_scroll_handles_show_in_every_theme_data() {
  // Both tests run over the same three themes, so the rows are written down only once.
  warnings_stay_legible_in_every_theme_data();
}

// An unchecked box's outline on every side, and a scroll bar's handle against its
// groove, reach 3:1 against what surrounds them as drawn.
void MainWindowTest::boxes_and_scroll_handles_show_in_every_theme() {
  QFETCH(int, theme);
  RunningWindow w;
  w.window->ApplyTheme(static_cast<velk::ui::Theme>(theme));
  QVERIFY(w.Show());

  auto* box = w.Widget<QCheckBox>("M_LuxuryC");
  QCOMPARE(box->checkState(), Qt::Unchecked);
  QStyleOptionButton box_option;
  box_option.initFrom(box);
  const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box_option, box);
  // Contrast is measured on the pixels the style really draws, because the palette alone does not
  // tell the colour of an outline.
  const QImage drawn = box->grab().toImage();
  const QColor around = box->palette().color(QPalette::Window);
  // Each side of the box, two pixels deep: its best pixel against the window.
  const auto side = [&](QRect line) {
    // 1 is the lowest contrast there is, that of a colour against itself. One good pixel is enough
    // for a side, so rounded corners and softened edges do no harm.
    double best = 1;
    for (int y = line.top(); y <= line.bottom(); ++y) {
      for (int x = line.left(); x <= line.right(); ++x)
        best = std::max(best, velk::ui::Contrast(drawn.pixelColor(x, y), around));
    }
    return best;
  };
  const QRect r = indicator;
  // QRect's bottom() and right() are the last pixels inside, so a strip two deep begins one before
  // them. With top 0 and height 13, bottom is 12 and the strip covers 11 and 12.
  for (const QRect& line :
       {QRect(r.left(), r.top(), r.width(), 2), QRect(r.left(), r.bottom() - 1, r.width(), 2),
        QRect(r.left(), r.top(), 2, r.height()), QRect(r.right() - 1, r.top(), 2, r.height())}) {
    QVERIFY2(side(line) >= velk::ui::kControlContrast, qPrintable(QString::number(side(line))));
  }

  // A bar made for this test, with a range that leaves room beside its handle. Declared after w,
  // it is destroyed first and takes itself out of the window's children.
  QScrollBar bar(Qt::Horizontal, w.window.get());
  bar.setRange(0, 100);
  bar.setPageStep(10);
  bar.resize(240, bar.sizeHint().height());
  bar.show();
  // Filled in by hand, since QScrollBar's own way of doing it is protected. The values must match
  // those set on the bar, or the rectangles computed from them would not fit what is drawn.
  QStyleOptionSlider bar_option;
  bar_option.initFrom(&bar);
  bar_option.orientation = Qt::Horizontal;
  bar_option.state |= QStyle::State_Horizontal;
  bar_option.minimum = 0;
  bar_option.maximum = 100;
  bar_option.pageStep = 10;
  bar_option.singleStep = 1;
  bar_option.subControls = QStyle::SC_All;
  const QRect handle =
      bar.style()->subControlRect(QStyle::CC_ScrollBar, &bar_option, QStyle::SC_ScrollBarSlider, &bar);
  const QRect groove =
      bar.style()->subControlRect(QStyle::CC_ScrollBar, &bar_option, QStyle::SC_ScrollBarGroove, &bar);
  // The bar stands at 0, so its handle must lie wholly in the left half. That keeps the groove's
  // sample point, a quarter of the width from the right end, clear of the handle.
  QVERIFY(handle.right() < groove.center().x());
  const QImage bar_drawn = bar.grab().toImage();
  const QColor handle_colour = bar_drawn.pixelColor(handle.center());
  const QColor groove_colour =
      bar_drawn.pixelColor(QPoint(groove.right() - groove.width() / 4, groove.center().y()));
  QVERIFY2(velk::ui::Contrast(handle_colour, groove_colour) >= velk::ui::kControlContrast,
           qPrintable(handle_colour.name() + " on " + groove_colour.name()));
}

// Supplies main: it creates the QApplication that the widgets need and then runs all slots of the
// class.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"

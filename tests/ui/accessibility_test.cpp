// The main window as an assistive tool meets it: every control it can act on has a
// name of its own, read-only fields say so, and the tool's actions (toggle, press,
// select, set a value) run the control's handler exactly once, as a click does.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTabWidget>
#include <QtTest>
#include <map>
#include <memory>

#include "files/design_session.h"
#include "support/test_folder.h"
#include "ui/logic_commands.h"
#include "ui/qt_main_window.h"
#include "workspace/design_editor.h"

using velk::Control;
using velk::ui::QtMainWindow;

namespace {

// The tests compare with these records, so a change here reaches them. Hauler is row 1 of the
// chassis list and Roll Cage, the one modification, row 0 of its list. Buggy has an Electric
// engine and the others a Diesel, which shows whether the engine list followed a new chassis.
constexpr const char* kMaster =
    "C,3,\"Buggy\",3,4,2,1,10,20,1,-1,1,\"driver + 1\",\"two doors\",1,\"N\",\"\",40\n"
    "E,\"Buggy\",\"Electric\",100,120,8,10,50,100,2,8.5,10,40,10\n"
    "C,1,\"Hauler\",4,5,3,1,12,40,0,-1,0,\"driver + 2\",\"two doors\",0,\"N\",\"\",60\n"
    "E,\"Hauler\",\"Diesel\",90,120,6,9,200,600,2,12,16,80,30\n"
    "C,1,\"Runabout\",4,5,3,1,12,40,0,-1,0,\"driver\",\"one door\",0,\"N\",\"\",20\n"
    "E,\"Runabout\",\"Diesel\",90,120,6,9,200,600,2,12,16,80,30\n"
    "M,1,\"Roll Cage\",1,1,0,\"Level\",\"Level < 3\",\"Body = Body + Level\"\n";

// The logic started on a small catalogue, drawn by Qt, with every handler counted
// before it runs.
class CountedWindow {
 public:
  // The order matters. The master file has to exist before the logic starts up on the folder, and
  // the window is built on the logic and the session. The counters go in last, after start-up, so
  // the changes made while starting are not counted and each test begins at zero.
  CountedWindow() {
    folder.Write("Velk.dat", kMaster);
    logic = std::make_unique<velk::DesignEditor>(dialogs, folder.Path());
    session = std::make_unique<velk::DesignSession>(*logic);
    // With the design, so that the window has every control it shows the user.
    window = std::make_unique<QtMainWindow>(logic->Window(), velk::ui::SessionCommands(*session, *logic), logic.get());
    logic->StartUp();
    for (const auto& control : logic->Window().Controls()) {
      Control& c = *control;
      // A control without a handler stays without one; a wrapper around an empty function would
      // fail when called.
      if (!c.on_change) continue;
      // The old handler is copied into the lambda before the assignment replaces it. Held by
      // reference it would be the wrapper itself, which would then call itself without end. The
      // lambda also keeps this, so the object has to stay where it was built.
      c.on_change = [this, &c, handler = c.on_change] {
        ++handled[c.name];
        handler();
      };
    }
  }

  // Gives false when the window does not become active in time, so callers wrap it in QVERIFY.
  // Tests that only read names or states do without it.
  bool Show() {
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window.get());
  }
  // A wrong name ends the whole test program here with the name in the message, so callers use the
  // result without a null check.
  QWidget* Widget(const char* name) const {
    QWidget* widget = window->Binding().Widget(name);
    if (!widget) qFatal("no widget for %s", name);
    return widget;
  }
  // Qt keeps the interface and deletes it with its widget; callers must not delete it.
  static QAccessibleInterface* Accessible(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); }
  Control& Field(const char* name) { return logic->Field(name); }

  // Members are destroyed in reverse order, so the window goes before the session and the logic it
  // was built on, and the folder goes after all of them.
  velk::test::TestFolder folder;
  velk::ScriptedDialogs dialogs;
  std::unique_ptr<velk::DesignEditor> logic;
  std::unique_ptr<velk::DesignSession> session;
  std::unique_ptr<QtMainWindow> window;
  // Runs of each handler by control name. Asking for a name that has not run yet adds it with 0,
  // so a test can compare with 0 directly.
  std::map<std::string, int> handled;
};

// Decides which nodes must have a name. A role missing from the list counts as plain content and
// escapes the check, so a control of a new kind may need its role added here.
bool IsInteractive(QAccessible::Role role) {
  switch (role) {
    case QAccessible::EditableText:
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::ScrollBar:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::Dial:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::MenuItem:
    case QAccessible::PageTab:
    case QAccessible::Link:
      return true;
    default:
      return false;
  }
}

// What a list, a drop-down list or a scroll bar holds (rows, a popup, arrows) is its
// content, not a control of the window.
bool HoldsItsOwnContent(QAccessible::Role role) {
  return role == QAccessible::List || role == QAccessible::Table || role == QAccessible::Tree ||
         role == QAccessible::ComboBox || role == QAccessible::ScrollBar;
}

struct Found {
  QString name;
  QString described;  // what the control is, for the failure message
};

// Goes through the tree depth first and notes each interactive node before its children. Groups
// and panels are not noted but are entered, since the controls stand inside them. Names are
// trimmed, so one made of spaces counts as empty.
void Walk(QAccessibleInterface* node, QList<Found>& found) {
  for (int i = 0; i < node->childCount(); ++i) {
    QAccessibleInterface* child = node->child(i);
    // An interface may report a child and still give null for it.
    if (!child) continue;
    const QAccessible::Role role = child->role();
    if (IsInteractive(role)) {
      const QObject* object = child->object();
      // Parts that are not widgets of their own, such as the tabs of a tab bar, may have no object
      // or an unnamed one; the failure message then falls back on the accessible name.
      const QString which = object && !object->objectName().isEmpty() ? object->objectName()
                                                                       : child->text(QAccessible::Name);
      found.append({child->text(QAccessible::Name).trimmed(),
                    QStringLiteral("%1 (role %2)").arg(which).arg(int(role))});
    }
    // A list is noted itself but not entered. Otherwise its rows and scroll bars would be held to
    // the rule of unique names as well.
    if (!HoldsItsOwnContent(role)) Walk(child, found);
  }
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this slot once before the tests. From then on the standard paths lead to test
  // locations instead of the user's own settings and data folders.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
  void every_interactive_control_has_a_name_of_its_own();
  void the_reading_order_is_the_windows();
  void names_come_from_what_a_sighted_user_reads_data();
  void names_come_from_what_a_sighted_user_reads();
  void captions_are_the_buddies_of_their_fields();
  void read_only_fields_say_so();
  void toggling_a_multiplier_box_runs_its_handler_once_data();
  void toggling_a_multiplier_box_runs_its_handler_once();
  void pressing_a_check_box_and_a_button_runs_their_handlers_once();
  void selecting_a_chassis_replaces_the_selection_and_recalculates();
  void toggling_a_row_of_a_list_chooses_it_alone();
  void a_disabled_scroll_bar_takes_no_value_from_any_source();
  void drop_downs_tell_their_shown_row_after_every_change();
};

// The rule holds for the window as it grows: any control added later without a name,
// or with the name of another, fails here.
void AccessibilityTest::every_interactive_control_has_a_name_of_its_own() {
  CountedWindow w;
  QVERIFY(w.Show());
  QAccessibleInterface* root = CountedWindow::Accessible(w.window.get());
  QVERIFY(root);
  QList<Found> found;
  Walk(root, found);
  // Without a lower bound a walk that found nothing would pass, as the loop below would have no
  // control to reject.
  QVERIFY2(found.size() > 70, qPrintable(QString::number(found.size())));
  // Keeps the first control met under each name, so that the message for a duplicate can tell
  // both.
  QMap<QString, QString> named;
  for (const Found& control : found) {
    QVERIFY2(!control.name.isEmpty(), qPrintable(control.described + " has no accessible name"));
    QVERIFY2(!named.contains(control.name),
             qPrintable(control.described + " has the name \"" + control.name + "\" of " + named[control.name]));
    named.insert(control.name, control.described);
  }
}

// Two fields that share a caption need a suffix to differ, as in "Speed, current" and "Speed,
// maximum". A box or button with a caption of its own goes by that caption.
void AccessibilityTest::names_come_from_what_a_sighted_user_reads_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("name");
  QTest::newRow("value, current") << "Speed" << "Speed, current";
  QTest::newRow("value, maximum") << "SpeedMax" << "Speed, maximum";
  QTest::newRow("load used") << "LoadUsed" << "Load used";
  QTest::newRow("suggested cost") << "CostY" << "Suggested cost";
  QTest::newRow("book filter") << "ChassisBookFilter" << "Chassis book filter";
  QTest::newRow("chosen modifications") << "Mods" << "Chosen modifications";
  QTest::newRow("plus") << "LevelUp" << "Raise level";
  QTest::newRow("minus") << "LevelDown" << "Lower level";
  QTest::newRow("factor bar") << "M_NCVscroll" << "NCV factor";
  QTest::newRow("multiplier box, by its caption") << "M_LuxuryC" << "Luxury";
  QTest::newRow("button, by its caption") << "AddModButton" << "Add";
  QTest::newRow("modification search") << "ModSearch" << "Modification search";
}

// Runs once for each row of the table above, each time on a new window.
void AccessibilityTest::names_come_from_what_a_sighted_user_reads() {
  QFETCH(QString, control);
  QFETCH(QString, name);
  CountedWindow w;
  // The temporary Latin-1 bytes live until the end of the full expression, which is long enough
  // for the lookup by name.
  QAccessibleInterface* accessible = CountedWindow::Accessible(w.Widget(control.toLatin1().constData()));
  QCOMPARE(accessible->text(QAccessible::Name), name);
  // The description is what the tooltip says.
  QVERIFY(!accessible->text(QAccessible::Description).isEmpty());
  // Two empty texts would be equal too, which is why the description is first checked not to be
  // empty.
  QCOMPARE(accessible->text(QAccessible::Description), w.Widget(control.toLatin1().constData())->toolTip());
}

void AccessibilityTest::captions_are_the_buddies_of_their_fields() {
  CountedWindow w;
  QMap<QString, QString> buddies;
  // Labels without a buddy are passed over. The map is keyed by the caption's text, so of two
  // labels with the same text the later one counts.
  for (auto* label : w.window->centralWidget()->findChildren<QLabel*>()) {
    if (label->buddy()) buddies.insert(label->text(), label->buddy()->objectName());
  }
  const QMap<QString, QString> expected = {
      {"Speed", "Speed"}, {"Load", "Load"}, {"Suggested Cost (Y)", "CostY"}, {"DP Cost", "Cost"},
      {"Seating", "Seating"}, {"Autonav", "Autonav"}, {"Modifications", "ModSearch"}, {"Engine", "EngineList"},
  };
  // A caption that is missing or has no buddy gives an empty string here and fails the comparison.
  // Captions beyond the expected ones do not fail.
  for (auto it = expected.begin(); it != expected.end(); ++it) QCOMPARE(buddies.value(it.key()), it.value());
}

// readOnly and editable are separate bits of the state, so a field could have both or neither. The
// test asks for exactly one of them, in opposite ways for the two groups of fields.
void AccessibilityTest::read_only_fields_say_so() {
  CountedWindow w;
  for (const char* name : {"Body", "SpeedMax", "Markup", "M_NCV", "Book"}) {
    const QAccessible::State state = CountedWindow::Accessible(w.Widget(name))->state();
    QVERIFY2(state.readOnly, name);
    QVERIFY2(!state.editable, name);
  }
  for (const char* name : {"VName", "Seating", "Cost", "ModSearch"}) {
    const QAccessible::State state = CountedWindow::Accessible(w.Widget(name))->state();
    QVERIFY2(!state.readOnly, name);
    QVERIFY2(state.editable, name);
  }
}

// The last column is the markup when this box alone is ticked and its bar has not been moved.
void AccessibilityTest::toggling_a_multiplier_box_runs_its_handler_once_data() {
  QTest::addColumn<QString>("box");
  QTest::addColumn<QString>("bar");
  QTest::addColumn<QString>("markup");
  QTest::newRow("specialized") << "M_NCVC" << "M_NCVscroll" << "1.25";
  QTest::newRow("unusual") << "M_UnusualC" << "M_UnusualScroll" << "1.2";
  QTest::newRow("luxury") << "M_LuxuryC" << "M_LuxuryScroll" << "1.5";
}

// Follows one toggle the whole way: the tool's action changes the box, its handler runs, the logic
// takes the new check state, the bar is enabled and the markup is worked out anew.
void AccessibilityTest::toggling_a_multiplier_box_runs_its_handler_once() {
  QFETCH(QString, box);
  QFETCH(QString, bar);
  QFETCH(QString, markup);
  CountedWindow w;
  const std::string box_name = box.toStdString();
  QAccessibleInterface* accessible = CountedWindow::Accessible(w.Widget(box_name.c_str()));
  QAccessibleActionInterface* actions = accessible->actionInterface();
  QVERIFY(actions);
  QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));

  actions->doAction(QAccessibleActionInterface::toggleAction());
  QCOMPARE(w.handled[box_name], 1);
  QCOMPARE(w.Field(box_name.c_str()).check_state, 1);
  QVERIFY(accessible->state().checked);
  QVERIFY(w.Widget(bar.toLatin1().constData())->isEnabled());
  QCOMPARE(QString::fromStdString(w.Field("Markup").text), markup);

  // The count runs on, so the second toggle makes it 2. Unticking has to undo the effects: the bar
  // is disabled again and the markup returns to 1.
  actions->doAction(QAccessibleActionInterface::toggleAction());
  QCOMPARE(w.handled[box_name], 2);
  QCOMPARE(w.Field(box_name.c_str()).check_state, 0);
  QVERIFY(!w.Widget(bar.toLatin1().constData())->isEnabled());
  QCOMPARE(w.Field("Markup").text, std::string("1"));
}

void AccessibilityTest::pressing_a_check_box_and_a_button_runs_their_handlers_once() {
  CountedWindow w;
  QVERIFY(w.Show());
  auto* ambulance = qobject_cast<QCheckBox*>(w.Widget("M_AmbulanceC"));
  QAccessibleActionInterface* box = CountedWindow::Accessible(ambulance)->actionInterface();
  // A check box offers toggling as its press.
  QVERIFY(box->actionNames().contains(QAccessibleActionInterface::toggleAction()));
  box->doAction(QAccessibleActionInterface::toggleAction());
  QTRY_COMPARE(w.handled["M_AmbulanceC"], 1);
  QCOMPARE(w.Field("Markup").text, std::string("2"));

  // Choose the modification, then add it by the button's press action.
  QAccessibleInterface* mod_list = CountedWindow::Accessible(w.Widget("ModList"));
  QVERIFY(mod_list->tableInterface());
  // Selecting through the table interface has to run the list's handler, because the button adds
  // what the logic holds as selected. Row 0 is Roll Cage.
  QVERIFY(mod_list->tableInterface()->selectRow(0));
  QCOMPARE(w.handled["ModList"], 1);
  QAccessibleActionInterface* add = CountedWindow::Accessible(w.Widget("AddModButton"))->actionInterface();
  QVERIFY(add->actionNames().contains(QAccessibleActionInterface::pressAction()));
  add->doAction(QAccessibleActionInterface::pressAction());
  // The press is animated and the click follows from the event loop, after doAction has returned.
  // The macro therefore polls for the count; a plain comparison could come too early.
  QTRY_COMPARE(w.handled["AddModButton"], 1);
  QTest::qWait(200);  // no second click follows the animated one
  QCOMPARE(w.handled["AddModButton"], 1);
  QCOMPARE(w.Field("Mods").rows, std::vector<std::string>{"Roll Cage"});
}

// Start-up has chosen Buggy, so there is an old selection to replace. Replacing it clears one row
// and selects another, yet the handler may run only once for the two.
void AccessibilityTest::selecting_a_chassis_replaces_the_selection_and_recalculates() {
  CountedWindow w;
  auto* list = qobject_cast<QListWidget*>(w.Widget("ChassisList"));
  QCOMPARE(w.Field("ChassisList").SelectedText(), std::string("Buggy"));
  QAccessibleTableInterface* table = CountedWindow::Accessible(list)->tableInterface();
  QVERIFY(table);

  QVERIFY(table->selectRow(1));
  QCOMPARE(w.handled["ChassisList"], 1);
  QCOMPARE(w.Field("ChassisList").SelectedText(), std::string("Hauler"));
  // The widget and the logic each hold a selection. Both are checked, since one could follow the
  // tool while the other stayed behind.
  QCOMPARE(list->selectedItems().size(), 1);
  QCOMPARE(list->selectedItems().front()->text(), QStringLiteral("Hauler"));
  QCOMPARE(table->selectedRowCount(), 1);
  // Recalculated for the new chassis: its engine and handling.
  QCOMPARE(w.Field("EngineList").SelectedText(), std::string("Diesel"));
  QCOMPARE(w.Field("Handling").text, std::string("4"));

  // A tool cannot leave the list without its chosen chassis.
  table->unselectRow(1);
  // The tool tries in two ways to clear the row: by unselecting it and by toggling its cell. The
  // return value of unselectRow is not looked at; what counts is the state afterwards.
  QAccessibleInterface* hauler = table->cellAt(1, 0);
  QVERIFY(hauler && hauler->actionInterface());
  hauler->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  // Still 1 from the selection of Hauler: the refused attempts must not look like a change and
  // start another calculation.
  QCOMPARE(w.handled["ChassisList"], 1);
  QCOMPARE(list->selectedItems().size(), 1);
  QCOMPARE(w.Field("ChassisList").SelectedText(), std::string("Hauler"));
}

void AccessibilityTest::toggling_a_row_of_a_list_chooses_it_alone() {
  CountedWindow w;
  auto* list = qobject_cast<QListWidget*>(w.Widget("ChassisList"));
  QAccessibleInterface* accessible = CountedWindow::Accessible(list);
  QAccessibleInterface* runabout = nullptr;
  // The row is found by its name among the list's accessible children, so the test does not depend
  // on its index or on what else the list reports as a child.
  for (int i = 0; i < accessible->childCount(); ++i) {
    QAccessibleInterface* cell = accessible->child(i);
    if (cell && cell->text(QAccessible::Name) == QStringLiteral("Runabout")) runabout = cell;
  }
  QVERIFY(runabout);
  QVERIFY(runabout->actionInterface());
  // Toggling a row that is not selected acts like a click on it: Buggy goes and Runabout comes,
  // with one run of the handler.
  runabout->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  QCOMPARE(w.handled["ChassisList"], 1);
  QCOMPARE(w.Field("ChassisList").SelectedText(), std::string("Runabout"));
  QCOMPARE(list->selectedItems().size(), 1);
  // Runabout seats "driver" and Buggy "driver + 1", so this text shows that the new chassis was
  // worked out.
  QCOMPARE(w.Field("Seating").text, std::string("driver"));
}

void AccessibilityTest::a_disabled_scroll_bar_takes_no_value_from_any_source() {
  CountedWindow w;
  QVERIFY(w.Show());
  auto* bar = qobject_cast<QScrollBar*>(w.Widget("M_LuxuryScroll"));
  // The luxury box starts unticked, and that keeps its bar disabled.
  QVERIFY(!bar->isEnabled());
  QAccessibleValueInterface* value = CountedWindow::Accessible(bar)->valueInterface();
  QVERIFY(value);
  // Qt itself withholds only input events, such as the key below, from a disabled widget. Setting
  // a value or triggering a slider action from code would still move a plain scroll bar, so these
  // two calls test a refusal that Qt does not give.
  value->setCurrentValue(240);
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  QTest::keyClick(bar, Qt::Key_Right);
  QCOMPARE(w.handled["M_LuxuryScroll"], 0);
  // The logic's value and the widget's are compared separately; a bar that moved without its
  // handler would differ only in the second.
  QCOMPARE(w.Field("M_LuxuryScroll").scroll_value, 200);
  QCOMPARE(bar->value(), 200);
  QCOMPARE(w.Field("M_Luxury").text, std::string("1.5"));

  // Enabled by its box, the bar takes the tool's value and runs its handler once.
  CountedWindow::Accessible(w.Widget("M_LuxuryC"))->actionInterface()->doAction(
      QAccessibleActionInterface::toggleAction());
  QVERIFY(bar->isEnabled());
  // The request that had no effect before now moves the bar from 200 to 240 and the factor from
  // 1.5 to 2.4.
  value->setCurrentValue(240);
  QCOMPARE(w.handled["M_LuxuryScroll"], 1);
  QCOMPARE(w.Field("M_LuxuryScroll").scroll_value, 240);
  QCOMPARE(w.Field("M_Luxury").text, std::string("2.4"));
}

// A screen reader reads a combo box's value through its text, and what its popup list
// has selected; both follow the row shown, also when the program chooses it (start-up,
// New) and not the user.
void AccessibilityTest::drop_downs_tell_their_shown_row_after_every_change() {
  CountedWindow w;
  // QVERIFY and QCOMPARE return from the lambda only. After a failure inside it the test counts as
  // failed, but the steps that follow the call still run.
  const auto check = [&](const char* when) {
    for (const char* name : {"ChassisFilter", "ChassisBookFilter", "ModFilter", "ModBookFilter"}) {
      auto* combo = qobject_cast<QComboBox*>(w.Widget(name));
      QVERIFY(combo);
      const QString where = QStringLiteral("%1 %2").arg(QLatin1String(name), QLatin1String(when));
      QVERIFY2(!combo->currentText().isEmpty(), qPrintable(where));
      QAccessibleInterface* accessible = CountedWindow::Accessible(combo);
      QCOMPARE(accessible->text(QAccessible::Value), combo->currentText());
      QAccessibleTextInterface* text = accessible->textInterface();
      QVERIFY2(text, qPrintable(where));
      QCOMPARE(text->text(0, text->characterCount()), combo->currentText());
      // If the name were the shown row, a listener would hear the choice but not what it is a
      // choice of.
      QVERIFY2(accessible->text(QAccessible::Name) != combo->currentText(), qPrintable(where));
      QAccessibleInterface* popup = accessible->child(0);
      QVERIFY2(popup && popup->tableInterface(), qPrintable(where));
      // Exactly one row may be selected in the popup, and it has to be the current one; a row left
      // over from the earlier choice would fail here.
      QCOMPARE(popup->tableInterface()->selectedRows(), QList<int>{combo->currentIndex()});
    }
  };
  check("after start-up");
  // The choice is made in the logic and its change method is called directly, with no event on the
  // widget. The index checked next shows that the drop-down followed.
  w.logic->Window().Select(w.Field("ChassisFilter"), 2);
  w.logic->ChassisFilter_change();
  QCOMPARE(qobject_cast<QComboBox*>(w.Widget("ChassisFilter"))->currentIndex(), 2);
  check("after the program chose a kind");
  w.logic->NewDesign();
  QCOMPARE(qobject_cast<QComboBox*>(w.Widget("ChassisFilter"))->currentIndex(), 0);
  check("after New");
}

namespace {

// The objects of the tree below an interface, in the order a screen reader walks it.
void WalkTree(QAccessibleInterface* node, QStringList& names, int depth = 0) {
  if (!node || depth > 64) return;
  if (QObject* object = node->object(); object && !object->objectName().isEmpty()) names.append(object->objectName());
  for (int child = 0; child < node->childCount(); ++child) WalkTree(node->child(child), names, depth + 1);
}

}  // namespace

// A screen reader reads the window as a sighted user does: the name, the chassis and
// its engine, the modifications, then the value panel from the costs at its top, each
// row from left to right, down to the multipliers; a page shown beside the values (the
// sheet, as a tab) has its tabs read before them, as they stand above them.
void AccessibilityTest::the_reading_order_is_the_windows() {
  CountedWindow w;
  QVERIFY(w.Show());
  auto* tabs = w.window->findChild<QTabWidget*>(QStringLiteral("ValueTabs"));
  QVERIFY(tabs);
  // The tab widget takes ownership of the page, so the test does not delete it.
  tabs->addTab(new QWidget, QStringLiteral("Sheet"));
  QStringList walked;
  WalkTree(CountedWindow::Accessible(w.window.get()), walked);
  const QStringList in_order{
      "VName",    "ChassisSearch", "ChassisFilter", "ChassisBookFilter", "ChassisList", "EngineList",
      "Drone",    "ModSearch",     "ModFilter",     "ModBookFilter",     "ModList",     "AddModButton",
      "Mods",     "LevelUp",       "Level",         "LevelDown",         "Book",        "qt_tabwidget_tabbar",
      "Cost",     "Markup",        "CostY",         "Body",              "Armour",      "Handling",
      "CF",       "CFMax",         "CFUsed",        "CFLeft",            "Load",        "LoadLeft",
      "Speed",    "Economy",       "Seating",       "Entry",             "TOL",         "SetupTime",
      "Sensor",   "Autonav",       "Sig",           "Pilot",             "Snap",        "M_AmbulanceC",
      "M_NCVscroll", "M_NCV",      "M_NCVC",        "M_SpecialScroll",   "M_Special",   "M_SpecialC"};
  // Starts below the first valid index, so a name found at 0 passes.
  qsizetype last = -1;
  for (const QString& name : in_order) {
    const qsizetype at = walked.indexOf(name);
    // A name that was not met has the index -1, which is never greater than last, so a missing
    // control fails just like a misplaced one. Other names may stand between two expected ones.
    QVERIFY2(at > last, qPrintable(name + " out of order in " + walked.join(' ')));
    last = at;
  }
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"

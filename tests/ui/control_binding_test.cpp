// The binding of a window model to widgets: what the user does with a widget reaches
// the control's handler exactly once, and what the program changes in the model shows
// in the widget without raising the handler a second time.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>
#include <map>
#include <memory>

#include "ui/control_binder.h"
#include "ui/theme.h"
#include "ui/value_field.h"
#include "ui/window_binding.h"

using velk::Control;
using velk::ControlKind;
using velk::WindowModel;
using velk::ui::WindowBinding;

namespace {

// Fills in only name, kind and text; everything else keeps the defaults of Control. Rows, sorting,
// the enabled flag and scroll limits are set on the result before it goes to the model.
Control Make(const char* name, ControlKind kind, const char* text = "") {
  Control control;
  control.name = name;
  control.kind = kind;
  control.text = text;
  return control;
}

// A small window: one control of every kind, plus a second text field to move the
// focus to and a disabled check box as the program's own indicators are.
class SmallWindow {
 public:
  // The order matters: controls first, then the counting handlers, then the list's rows, and the
  // binding last. The handlers are live while the rows go in, so the tests that expect a count of
  // 0 or 1 for "Rows" also show that adding rows raises no change. The binding meets a filled
  // model, so the widgets must draw state that existed before them.
  SmallWindow() {
    model.Add(Make("Box", ControlKind::CheckBox, "Strict Values"));
    Control fixed = Make("Fixed", ControlKind::CheckBox, "Drone");
    fixed.enabled = false;
    model.Add(fixed);
    Control rows = Make("Rows", ControlKind::List);
    // Sorting ignores case: "gamma", "Alpha", "beta" end up as Alpha, beta, gamma, and a later
    // "Delta" goes between beta and gamma. Row numbers in the tests are positions in this order,
    // not the order of adding.
    rows.sorted = true;
    model.Add(rows);
    Control pick = Make("Pick", ControlKind::DropDown);
    pick.rows = {"All", "Bikes", "Aircraft"};
    model.Add(pick);
    model.Add(Make("Go", ControlKind::Button, "&Add"));
    model.Add(Make("Name", ControlKind::TextField, "Vehicle Name"));
    model.Add(Make("Shown", ControlKind::ReadOnlyField, "0"));
    model.Add(Make("Caption", ControlKind::Label, "Profile"));
    Control slider = Make("Slider", ControlKind::ScrollBar);
    // The value starts at the lower end, so one step up gives 40 and a step down has nowhere to
    // go. The scroll tests count from these numbers.
    slider.scroll_min = 20;
    slider.scroll_max = 120;
    slider.scroll_step = 20;
    slider.scroll_value = 20;
    model.Add(slider);
    model.Add(Make("Level", ControlKind::TextField, "0"));

    for (const auto& control : model.Controls()) {
      Control& c = *control;
      // The lambdas capture the control itself, not the loop's pointer, so they stay valid after
      // the loop for as long as the model keeps the control. They also hold this, so a SmallWindow
      // has to stay where it was built.
      c.on_change = [this, &c] { ++changes[c.name]; };
      c.on_double_click = [this, &c] { ++double_clicks[c.name]; };
      c.on_got_focus = [this, &c] { ++got_focus[c.name]; };
      c.on_lost_focus = [this, &c] { ++lost_focus[c.name]; };
      c.on_key_press = [this, &c](int key) {
        keys[c.name].push_back(key);
        // Read at the moment of the key press, so a test can change the answer after the window
        // has been built.
        return swallow_keys;
      };
    }
    for (const char* row : {"gamma", "Alpha", "beta"}) model.AddRow(model.Get("Rows"), row);

    binding = std::make_unique<WindowBinding>(model, &window);
    auto* layout = new QVBoxLayout(&window);
    // The widgets stand in the window in the order of the binders. The layout sets their sizes,
    // which is why the tests work out click positions from the widget's actual size.
    for (velk::ui::ControlBinder* binder : binding->Binders()) layout->addWidget(binder->Widget());
    window.resize(360, 640);
  }

  // Focus and key events need an active window, so tests that act as the user call this first and
  // stop if it returns false. Tests that only change the model work on the hidden window and skip
  // it.
  bool Show() {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
  }

  Control& Get(const char* name) { return model.Get(name); }
  template <typename W>
  W* Widget(const char* name) {
    W* widget = binding->As<W>(name);
    // QVERIFY can't be used here, as it leaves its function with a plain return and this one has
    // to return a widget. Ending the run also keeps callers from using a null pointer.
    if (!widget) qFatal("no widget for %s", name);
    return widget;
  }

  WindowModel model;
  QWidget window;
  // Declared after the model and the window, so it is destroyed before both of the objects it was
  // built from.
  std::unique_ptr<WindowBinding> binding;
  // Counts by control name. Reading with [] creates a missing entry as 0, so a handler that was
  // never raised compares equal to 0 without a special case.
  std::map<std::string, int> changes, double_clicks, got_focus, lost_focus;
  std::map<std::string, std::vector<int>> keys;
  bool swallow_keys = true;
};

// The layout can stretch a check box far beyond its caption, and a click in the middle of the
// widget could then miss the part that reacts. Five pixels from the left lands on the box itself.
QPoint NearLeftEdge(const QWidget* widget) { return QPoint(5, widget->height() / 2); }

// The result is in the coordinates of the list's viewport, so clicks using it must be sent to
// viewport() and not to the list. The row has to be scrolled into view for the point to be of use.
QPoint RowCentre(const QListWidget* list, int row) {
  return list->visualItemRect(list->item(row)).center();
}

}  // namespace

// Qt Test runs each private slot as a test. A slot ending in _data is no test itself but fills the
// table for the slot of the same name, which then runs once for each row. Every test builds its
// own SmallWindow, so no counts or focus carry over from one to the next.
class ControlBindingTest : public QObject {
  Q_OBJECT

 private slots:
  void every_control_gets_a_widget_of_its_kind();
  void clicking_a_check_box_raises_its_handler_once();
  void a_program_check_shows_without_a_second_handler();
  void a_disabled_check_box_ignores_the_user();
  void the_greyed_state_shows_as_partly_checked();
  void a_list_shows_the_models_order();
  void every_change_of_the_rows_shows_the_models_rows();
  void clicking_a_list_row_selects_it_once();
  void a_program_selection_shows_without_a_second_handler();
  void removing_the_selection_clears_the_widget();
  void double_clicking_a_row_raises_both_handlers_once();
  void a_double_click_acts_on_the_row_under_its_first_click();
  void a_press_on_a_refilled_list_is_a_new_click();
  void focusing_a_list_selects_nothing();
  void choosing_a_drop_down_row_selects_it_once();
  void a_program_drop_down_selection_shows_without_a_second_handler();
  void clicking_a_button_raises_its_handler_once();
  void a_new_button_caption_shows();
  void typing_hands_each_edit_to_the_model();
  void a_program_text_shows_without_a_second_handler();
  void a_read_only_field_is_borderless_and_cannot_be_typed_into();
  void a_value_too_wide_shows_its_start_and_the_whole_in_its_tooltip();
  void file_text_shows_decoded_and_typed_text_returns_as_utf8();
  void a_label_shows_its_new_caption();
  void scrolling_by_a_step_raises_the_handler_once();
  void scrolling_steps_data();
  void scrolling_steps();
  void a_program_scroll_shows_without_a_second_handler();
  void state_reaches_the_widget_data();
  void state_reaches_the_widget();
  void warning_colours_the_background_and_goes_away_data();
  void warning_colours_the_background_and_goes_away();
  void focus_moves_raise_got_and_lost_focus();
  void enter_goes_to_the_model_and_is_swallowed_when_taken();
  void enter_goes_on_to_the_field_when_not_taken();
  void a_handler_changing_another_control_redraws_it();
  void a_handler_undoing_the_users_click_shows_the_undone_state();
};

void ControlBindingTest::every_control_gets_a_widget_of_its_kind() {
  SmallWindow w;
  const std::map<std::string, const char*> expected = {
      {"Box", "QCheckBox"},   {"Fixed", "QCheckBox"}, {"Rows", "QListWidget"},   {"Pick", "QComboBox"},
      {"Go", "QPushButton"},  {"Name", "QLineEdit"},  {"Shown", "QLineEdit"},    {"Caption", "QLabel"},
      {"Slider", "QScrollBar"}, {"Level", "QLineEdit"}};
  for (const auto& [name, class_name] : expected) {
    QWidget* widget = w.binding->Widget(name);
    QVERIFY2(widget, name.c_str());
    // metaObject() names the nearest class that has Q_OBJECT, so a subclass without that macro
    // reports its Qt base. "Shown" passes as QLineEdit here although a later test casts it to
    // ValueField.
    QCOMPARE(widget->metaObject()->className(), class_name);
    QCOMPARE(widget->objectName(), QString::fromStdString(name));
  }
  // Found without regard to case, as scripts find controls.
  QCOMPARE(w.binding->Widget("sLIDER"), w.binding->Widget("Slider"));
  QCOMPARE(w.binding->Widget("NoSuchControl"), nullptr);
}

void ControlBindingTest::clicking_a_check_box_raises_its_handler_once() {
  SmallWindow w;
  QVERIFY(w.Show());
  auto* box = w.Widget<QCheckBox>("Box");
  QTest::mouseClick(box, Qt::LeftButton, {}, NearLeftEdge(box));
  // A count of 2 would mean that the model's redraw of the box had come back as another user
  // click. The counts add up over the test, so the second click has to bring exactly 2.
  QCOMPARE(w.changes["Box"], 1);
  QCOMPARE(w.Get("Box").check_state, 1);
  QCOMPARE(box->checkState(), Qt::Checked);

  QTest::mouseClick(box, Qt::LeftButton, {}, NearLeftEdge(box));
  QCOMPARE(w.changes["Box"], 2);
  QCOMPARE(w.Get("Box").check_state, 0);
  QCOMPARE(box->checkState(), Qt::Unchecked);
}

void ControlBindingTest::a_program_check_shows_without_a_second_handler() {
  SmallWindow w;
  auto* box = w.Widget<QCheckBox>("Box");
  w.model.SetCheck(w.Get("Box"), 1);
  QCOMPARE(box->checkState(), Qt::Checked);
  // The one call comes from the model's own SetCheck. The box changing its state to match must not
  // add another.
  QCOMPARE(w.changes["Box"], 1);
  w.model.SetCheck(w.Get("Box"), 0);
  QCOMPARE(box->checkState(), Qt::Unchecked);
  QCOMPARE(w.changes["Box"], 2);
}

void ControlBindingTest::a_disabled_check_box_ignores_the_user() {
  SmallWindow w;
  QVERIFY(w.Show());
  auto* fixed = w.Widget<QCheckBox>("Fixed");
  QVERIFY(!fixed->isEnabled());
  QTest::mouseClick(fixed, Qt::LeftButton, {}, NearLeftEdge(fixed));
  // The widget refuses the click, so neither the handler nor the model hears of it. The enabled
  // flag stops only the user: SetCheck on the same control still works below.
  QCOMPARE(w.changes["Fixed"], 0);
  QCOMPARE(w.Get("Fixed").check_state, 0);

  // The program still sets it, and the box shows that.
  w.model.SetCheck(w.Get("Fixed"), 1);
  QCOMPARE(fixed->checkState(), Qt::Checked);
}

void ControlBindingTest::the_greyed_state_shows_as_partly_checked() {
  SmallWindow w;
  w.model.SetCheck(w.Get("Box"), 2);
  // The numbers of the two sides differ: in the model 1 is checked and 2 is greyed, while in
  // Qt::CheckState 1 is PartiallyChecked and 2 is Checked. The state has to be translated; a plain
  // cast would swap the two.
  QCOMPARE(w.Widget<QCheckBox>("Box")->checkState(), Qt::PartiallyChecked);
}

void ControlBindingTest::a_list_shows_the_models_order() {
  SmallWindow w;
  auto* rows = w.Widget<QListWidget>("Rows");
  QCOMPARE(rows->count(), 3);
  QCOMPARE(rows->item(0)->text(), QStringLiteral("Alpha"));
  QCOMPARE(rows->item(1)->text(), QStringLiteral("beta"));
  QCOMPARE(rows->item(2)->text(), QStringLiteral("gamma"));

  w.model.AddRow(w.Get("Rows"), "Delta");
  // "Delta" sorts in as Alpha, beta, Delta, gamma, so it appears at 2 and not at the end. Taking
  // away row 0 then leaves beta, Delta, gamma.
  QCOMPARE(rows->item(2)->text(), QStringLiteral("Delta"));
  w.model.RemoveRow(w.Get("Rows"), 0);
  QCOMPARE(rows->count(), 3);
  QCOMPARE(rows->item(0)->text(), QStringLiteral("beta"));
  w.model.ClearRows(w.Get("Rows"));
  QCOMPARE(rows->count(), 0);
}

// Rows added or one taken away are drawn alone; the rows around them stay the same
// items, so that a restore of many rows does not refill the list after each one.
void ControlBindingTest::every_change_of_the_rows_shows_the_models_rows() {
  SmallWindow w;
  auto* list = w.Widget<QListWidget>("Rows");
  Control& rows = w.Get("Rows");
  const auto set_rows = [&w, &rows](std::vector<std::string> texts) { w.model.SetRows(rows, texts); };
  // The steps build on each other and can't be reordered. The three adds lead to Aaron, Alpha,
  // beta, delta, gamma, zeta; row 3 is then delta, row 0 Aaron and the last one zeta, which leaves
  // the three starting rows for the step that replaces them all.
  const struct {
    const char* what;
    std::function<void()> change;
    bool items_kept;  // every row that stays keeps its item
  } steps[] = {
      {"one added last", [&] { w.model.AddRow(rows, "zeta"); }, true},
      {"one added first", [&] { w.model.AddRow(rows, "Aaron"); }, true},
      {"one added between", [&] { w.model.AddRow(rows, "delta"); }, true},
      {"the middle one taken", [&] { w.model.RemoveRow(rows, 3); }, true},
      {"the first one taken", [&] { w.model.RemoveRow(rows, 0); }, true},
      {"the last one taken", [&] { w.model.RemoveRow(rows, static_cast<int>(rows.rows.size()) - 1); }, true},
      {"all new rows", [&] { set_rows({"x", "x", "y"}); }, false},
      {"one more of the same", [&] { w.model.AddRow(rows, "x"); }, true},
      {"two taken at once", [&] { set_rows({"x", "y"}); }, false},
      {"cleared", [&] { w.model.ClearRows(rows); }, false},
      {"one added to none", [&] { w.model.AddRow(rows, "only"); }, true},
  };
  for (const auto& step : steps) {
    // Each item drawn so far carries a mark that a new item would not have.
    for (int row = 0; row < list->count(); ++row) list->item(row)->setData(Qt::UserRole, true);
    // Taken before the change, since afterwards the list no longer tells how many items it had.
    const int marked = list->count();
    step.change();
    // The expected texts come from the model after the change, so this checks that the widget
    // agrees with the model, whatever order the model chose.
    QStringList expected;
    for (const std::string& row : rows.rows) expected.append(QString::fromStdString(row));
    QStringList shown;
    for (int row = 0; row < list->count(); ++row) shown.append(list->item(row)->text());
    QVERIFY2(shown == expected, step.what);
    int still_marked = 0;
    for (int row = 0; row < list->count(); ++row) still_marked += list->item(row)->data(Qt::UserRole).toBool();
    // With items kept, an add leaves all the old marks (3 marked, 4 shown, 3 expected) and a
    // removal loses only the one taken (6 marked, 5 shown, 5 expected). The other steps must leave
    // no mark at all, as the list is filled with new items.
    QVERIFY2(still_marked == (step.items_kept ? std::min(marked, list->count()) : 0), step.what);
  }
}

void ControlBindingTest::clicking_a_list_row_selects_it_once() {
  SmallWindow w;
  QVERIFY(w.Show());
  auto* rows = w.Widget<QListWidget>("Rows");
  QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, RowCentre(rows, 1));
  QCOMPARE(w.changes["Rows"], 1);
  QCOMPARE(w.Get("Rows").selected, 1);
  QCOMPARE(w.Get("Rows").SelectedText(), std::string("beta"));

  QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, RowCentre(rows, 2));
  QCOMPARE(w.changes["Rows"], 2);
  QCOMPARE(w.Get("Rows").selected, 2);

  // The arrow keys choose a row as a click does.
  QTest::keyClick(rows, Qt::Key_Up);
  // Up moves from row 2, chosen by the click before, to row 1, and counts as one change like a
  // click.
  QCOMPARE(w.changes["Rows"], 3);
  QCOMPARE(w.Get("Rows").selected, 1);
}

void ControlBindingTest::a_program_selection_shows_without_a_second_handler() {
  SmallWindow w;
  auto* rows = w.Widget<QListWidget>("Rows");
  w.model.Select(w.Get("Rows"), 2);
  QCOMPARE(w.changes["Rows"], 1);
  QCOMPARE(rows->currentRow(), 2);
  QVERIFY(rows->item(2)->isSelected());

  // Selecting the same row again is a selection too, and still only the model's one.
  w.model.Select(w.Get("Rows"), 2);
  QCOMPARE(w.changes["Rows"], 2);
  QVERIFY(w.model.SelectText(w.Get("Rows"), "Alpha"));
  // SelectText finds the row by its text, here row 0, and raises the handler like Select does. The
  // old row must lose its highlight, hence the check for a single selected item.
  QCOMPARE(w.changes["Rows"], 3);
  QCOMPARE(rows->currentRow(), 0);
  QCOMPARE(rows->selectedItems().size(), 1);
}

void ControlBindingTest::removing_the_selection_clears_the_widget() {
  SmallWindow w;
  auto* rows = w.Widget<QListWidget>("Rows");
  w.model.Select(w.Get("Rows"), 1);
  w.model.Select(w.Get("Rows"), -1);
  QCOMPARE(rows->selectedItems().size(), 0);
  QCOMPARE(rows->currentRow(), -1);
  // Selecting -1 takes the selection away without raising the handler, so the count stays at the 1
  // from choosing row 1.
  QCOMPARE(w.changes["Rows"], 1);
}

void ControlBindingTest::double_clicking_a_row_raises_both_handlers_once() {
  SmallWindow w;
  QVERIFY(w.Show());
  auto* rows = w.Widget<QListWidget>("Rows");
  const QPoint row = RowCentre(rows, 0);
  QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, row);
  QTest::mouseDClick(rows->viewport(), Qt::LeftButton, {}, row);
  // Two clicks hit the row, but the second finds it already chosen by the first, so it raises only
  // the double click handler.
  QCOMPARE(w.changes["Rows"], 1);
  QCOMPARE(w.double_clicks["Rows"], 1);
  QCOMPARE(w.Get("Rows").selected, 0);
}

// The first click on a row cut off at the bottom scrolls it into view, which moves the
// next row under the pointer; the second press and the double click must still act on
// the row the user clicked.
void ControlBindingTest::a_double_click_acts_on_the_row_under_its_first_click() {
  SmallWindow w;
  // Starting at 100 gives all the numbers three digits, so the order by text is also the order by
  // number.
  for (int row = 0; row < 20; ++row) w.model.AddRow(w.Get("Rows"), "row " + std::to_string(100 + row));
  auto* rows = w.Widget<QListWidget>("Rows");
  const int row_height = rows->visualItemRect(rows->item(0)).height();
  // Room for four and a half rows between the two frames. The fifth row is cut in half, and the
  // point two pixels above the bottom edge lies on it.
  rows->setFixedHeight(rows->frameWidth() * 2 + row_height * 4 + row_height / 2);
  QVERIFY(w.Show());
  QWidget* viewport = rows->viewport();
  const QPoint point(10, viewport->height() - 2);
  const int cut_off = rows->indexAt(point).row();
  QVERIFY(cut_off > 0);
  QVERIFY(rows->visualItemRect(rows->item(cut_off)).bottom() > viewport->height());

  // As the window system delivers a double click: press, release, press, double click, release.
  const auto send = [&](QEvent::Type type, quint64 time) {
    // The buttons held after the event: the left one for a press or double click, none once it is
    // released.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, point, viewport->mapToGlobal(point), Qt::LeftButton, held, Qt::NoModifier);
    event.setTimestamp(time);
    QApplication::sendEvent(viewport, &event);
  };
  send(QEvent::MouseButtonPress, 100000);
  send(QEvent::MouseButtonRelease, 100050);
  QCOMPARE(w.Get("Rows").selected, cut_off);
  // Without this the test would prove nothing: if the list had not moved, the second press would
  // hit the right row anyway.
  QVERIFY(rows->indexAt(point).row() != cut_off);  // the list scrolled under the pointer
  send(QEvent::MouseButtonPress, 100150);
  send(QEvent::MouseButtonDblClick, 100150);
  send(QEvent::MouseButtonRelease, 100200);
  QCOMPARE(w.double_clicks["Rows"], 1);
  QCOMPARE(w.Get("Rows").selected, cut_off);
  // Only the first press chose a row. The second press, on what is now another row, must neither
  // select that row nor report the old one again.
  QCOMPARE(w.changes["Rows"], 1);
  QCOMPARE(rows->selectedItems().size(), 1);

  // A press long after is a new click, on the row now under the pointer.
  send(QEvent::MouseButtonPress, 105000);
  send(QEvent::MouseButtonRelease, 105050);
  QVERIFY(w.Get("Rows").selected != cut_off);
}

// A quick press at the same spot after the list was filled anew lands on another row:
// a new click, however soon it follows the last one.
void ControlBindingTest::a_press_on_a_refilled_list_is_a_new_click() {
  SmallWindow w;
  QVERIFY(w.Show());
  auto* rows = w.Widget<QListWidget>("Rows");
  QWidget* viewport = rows->viewport();
  const QPoint point = RowCentre(rows, 1);
  const auto click = [&](quint64 time) {
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
      QMouseEvent event(type, point, viewport->mapToGlobal(point), Qt::LeftButton, held, Qt::NoModifier);
      // The release follows 30 ms after its press, and the second click starts 100 ms after the
      // first, quick enough to pass for the second half of a double click.
      event.setTimestamp(time + (type == QEvent::MouseButtonRelease ? 30 : 0));
      QApplication::sendEvent(viewport, &event);
    }
  };
  click(100000);
  QCOMPARE(w.Get("Rows").selected, 1);
  w.model.ReplaceRows(w.Get("Rows"), {"Delta", "Epsilon", "Zeta"});
  QCOMPARE(w.Get("Rows").selected, -1);
  // Taken after the refill, so the check below counts the click alone, whether or not ReplaceRows
  // raised the handler.
  const int changes = w.changes["Rows"];
  click(100100);
  // The same row number as before, but now "Epsilon". The refill had reset the selection to -1, so
  // the 1 here can only come from the second click.
  QCOMPARE(w.Get("Rows").selected, 1);
  QCOMPARE(w.changes["Rows"], changes + 1);
  QCOMPARE(rows->selectedItems().size(), 1);
}

void ControlBindingTest::focusing_a_list_selects_nothing() {
  SmallWindow w;
  QVERIFY(w.Show());
  auto* rows = w.Widget<QListWidget>("Rows");
  rows->setFocus(Qt::TabFocusReason);
  QTRY_VERIFY(rows->hasFocus());
  // A Qt item view without a current row can make one current when it gets the focus. That is not
  // a choice by the user, so it must not reach the model as a selection.
  QCOMPARE(w.changes["Rows"], 0);
  QCOMPARE(w.Get("Rows").selected, -1);
}

void ControlBindingTest::choosing_a_drop_down_row_selects_it_once() {
  SmallWindow w;
  QVERIFY(w.Show());
  auto* pick = w.Widget<QComboBox>("Pick");
  QVERIFY(!pick->isEditable());
  // Gives the Down key a row to start from. The first count is this call's, so the key has to
  // bring it to 2 and the selection from 0 to 1.
  w.model.Select(w.Get("Pick"), 0);
  QCOMPARE(w.changes["Pick"], 1);

  pick->setFocus(Qt::TabFocusReason);
  QTest::keyClick(pick, Qt::Key_Down);
  QCOMPARE(w.changes["Pick"], 2);
  QCOMPARE(w.Get("Pick").selected, 1);
  QCOMPARE(pick->currentText(), QStringLiteral("Bikes"));
}

void ControlBindingTest::a_program_drop_down_selection_shows_without_a_second_handler() {
  SmallWindow w;
  auto* pick = w.Widget<QComboBox>("Pick");
  QCOMPARE(pick->count(), 3);
  // Qt makes the first row current by itself when an empty combo box is filled. The model has
  // nothing selected, and that has to win.
  QCOMPARE(pick->currentIndex(), -1);
  w.model.Select(w.Get("Pick"), 2);
  QCOMPARE(pick->currentText(), QStringLiteral("Aircraft"));
  QCOMPARE(w.changes["Pick"], 1);
}

void ControlBindingTest::clicking_a_button_raises_its_handler_once() {
  SmallWindow w;
  QVERIFY(w.Show());
  auto* go = w.Widget<QPushButton>("Go");
  QTest::mouseClick(go, Qt::LeftButton);
  QCOMPARE(w.changes["Go"], 1);
  // The caption's "&" marks the access key; the button answers it with an animated click.
  QTest::keyClick(&w.window, Qt::Key_A, Qt::AltModifier);
  // The animated click is released by a timer, so the count is polled until it arrives instead of
  // being compared at once.
  QTRY_COMPARE(w.changes["Go"], 2);
}

void ControlBindingTest::a_new_button_caption_shows() {
  SmallWindow w;
  w.model.SetCaption(w.Get("Go"), "&Remove");
  QCOMPARE(w.Widget<QPushButton>("Go")->text(), QStringLiteral("&Remove"));
  QCOMPARE(w.changes["Go"], 0);
}

void ControlBindingTest::typing_hands_each_edit_to_the_model() {
  SmallWindow w;
  QVERIFY(w.Show());
  auto* name = w.Widget<QLineEdit>("Name");
  name->setFocus(Qt::TabFocusReason);
  // With everything selected, the first key replaces "Vehicle Name" in a single edit. The texts
  // are J, Je, Jet, which makes the three changes counted below.
  name->selectAll();
  QTest::keyClicks(name, "Jet");
  QCOMPARE(w.Get("Name").text, std::string("Jet"));
  QCOMPARE(w.changes["Name"], 3);  // one change a key, as the field's text changes
  QCOMPARE(name->text(), QStringLiteral("Jet"));
  QCOMPARE(name->cursorPosition(), 3);
}

void ControlBindingTest::a_program_text_shows_without_a_second_handler() {
  SmallWindow w;
  auto* name = w.Widget<QLineEdit>("Name");
  QCOMPARE(name->text(), QStringLiteral("Vehicle Name"));
  w.model.SetText(w.Get("Name"), "Hover Truck");
  QCOMPARE(name->text(), QStringLiteral("Hover Truck"));
  QCOMPARE(w.changes["Name"], 1);
  // A second way for the program to set a text. It has to redraw the field and raise the handler
  // once, just as SetText does.
  QVERIFY(w.model.AssignValueText(w.Get("Name"), "Skiff"));
  QCOMPARE(name->text(), QStringLiteral("Skiff"));
  QCOMPARE(w.changes["Name"], 2);
}

void ControlBindingTest::a_read_only_field_is_borderless_and_cannot_be_typed_into() {
  SmallWindow w;
  QVERIFY(w.Show());
  auto* shown = w.Widget<QLineEdit>("Shown");
  QVERIFY(shown->isReadOnly());
  QVERIFY(!shown->hasFrame());
  QVERIFY(w.Widget<QLineEdit>("Name")->hasFrame());
  // A read-only field still takes the focus, so the keys do reach it and it is the field itself
  // that refuses them.
  shown->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(shown, "99");
  QCOMPARE(w.Get("Shown").text, std::string("0"));
  QCOMPARE(w.changes["Shown"], 0);
  w.model.SetText(w.Get("Shown"), "12.5");
  QCOMPARE(shown->text(), QStringLiteral("12.5"));
}

// "6.9640284375" cut at the front would read "9640284375", nine billion: a value field
// shows the start of its text, ends a cut one in "…" and tells the whole in its tooltip.
void ControlBindingTest::a_value_too_wide_shows_its_start_and_the_whole_in_its_tooltip() {
  SmallWindow w;
  // The binding is asked for the Qt base class; the functions that tell what is really drawn exist
  // only in ValueField.
  auto* field = dynamic_cast<velk::ui::ValueField*>(w.Widget<QLineEdit>("Shown"));
  QVERIFY(field);
  field->setToolTip(QStringLiteral("Fuel economy in km, read-only"));
  // Room for six characters and a small margin, while the value set below has twelve and must be
  // cut.
  field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("6.9640")) + 8);
  QVERIFY(w.Show());
  w.model.SetText(w.Get("Shown"), "6.9640284375");
  // Cutting affects only the drawing. text() keeps the whole value, so whatever reads the field
  // never gets the shortened one.
  QCOMPARE(field->text(), QStringLiteral("6.9640284375"));
  const QString shown = field->ShownText();
  QVERIFY2(shown.startsWith(QStringLiteral("6.9")) && shown.endsWith(QChar(0x2026)), qPrintable(shown));
  QCOMPARE(field->ShownToolTip(), QStringLiteral("6.9640284375\nFuel economy in km, read-only"));
  // The pointer's tooltip says the same.
  QHelpEvent help(QEvent::ToolTip, QPoint(4, 4), field->mapToGlobal(QPoint(4, 4)));
  QApplication::sendEvent(field, &help);
  QTRY_COMPARE(QToolTip::text(), field->ShownToolTip());
  // The tooltip is shared by the whole application, so it is taken down before the next text is
  // checked.
  QToolTip::hideText();

  // A text that fits shows whole, with the field's own tooltip.
  w.model.SetText(w.Get("Shown"), "7");
  QCOMPARE(field->ShownText(), QStringLiteral("7"));
  QCOMPARE(field->ShownToolTip(), QStringLiteral("Fuel economy in km, read-only"));
}

void ControlBindingTest::file_text_shows_decoded_and_typed_text_returns_as_utf8() {
  SmallWindow w;
  QVERIFY(w.Show());
  auto* name = w.Widget<QLineEdit>("Name");
  // A lone E9 byte is not valid UTF-8, so it has to be read as the single-byte character é.
  w.model.SetText(w.Get("Name"), "Caf\xE9");  // a single-byte file's text
  QCOMPARE(name->text(), QStringLiteral(u"Café"));
  name->setFocus(Qt::TabFocusReason);
  // Focus by Tab selects the whole text, and the next key would replace it. Moving to the end
  // drops the selection, so the key adds to the text.
  name->end(false);
  // The line edit inserts the text carried by the event and not the key code, so the character is
  // passed along explicitly.
  QTest::sendKeyEvent(QTest::Click, name, Qt::Key_Udiaeresis, QStringLiteral(u"ü"), Qt::NoModifier);
  // The edit hands back the whole text as UTF-8. The é that was the single byte E9 returns as C3
  // A9, and the typed ü as C3 BC.
  QCOMPARE(w.Get("Name").text, std::string("Caf\xC3\xA9\xC3\xBC"));
  QCOMPARE(name->text(), QStringLiteral(u"Caféü"));
}

void ControlBindingTest::a_label_shows_its_new_caption() {
  SmallWindow w;
  auto* caption = w.Widget<QLabel>("Caption");
  QCOMPARE(caption->text(), QStringLiteral("Profile"));
  w.model.SetCaption(w.Get("Caption"), "Takeoff/Landing");
  QCOMPARE(caption->text(), QStringLiteral("Takeoff/Landing"));
}

void ControlBindingTest::scrolling_by_a_step_raises_the_handler_once() {
  SmallWindow w;
  QVERIFY(w.Show());
  auto* slider = w.Widget<QScrollBar>("Slider");
  QCOMPARE(slider->minimum(), 20);
  QCOMPARE(slider->maximum(), 120);
  QCOMPARE(slider->singleStep(), 20);
  QCOMPARE(slider->pageStep(), 20);
  // The arrow at the right end of the bar.
  QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() - 4, slider->height() / 2));
  QCOMPARE(w.Get("Slider").scroll_value, 40);
  QCOMPARE(w.changes["Slider"], 1);
  QCOMPARE(slider->value(), 40);
}

void ControlBindingTest::scrolling_steps_data() {
  QTest::addColumn<int>("action");
  QTest::addColumn<int>("start");
  QTest::addColumn<int>("expected");
  QTest::addColumn<int>("handler_calls");
  // Each row gives the action, the start value, the expected value and the number of handler
  // calls. The last two rows push against an end of the range: the value stays, so the handler
  // must stay silent too.
  QTest::newRow("arrow right") << int(QAbstractSlider::SliderSingleStepAdd) << 20 << 40 << 1;
  QTest::newRow("arrow left") << int(QAbstractSlider::SliderSingleStepSub) << 60 << 40 << 1;
  QTest::newRow("track right") << int(QAbstractSlider::SliderPageStepAdd) << 20 << 40 << 1;
  QTest::newRow("track left") << int(QAbstractSlider::SliderPageStepSub) << 120 << 100 << 1;
  QTest::newRow("arrow left at the end") << int(QAbstractSlider::SliderSingleStepSub) << 20 << 20 << 0;
  QTest::newRow("arrow right at the end") << int(QAbstractSlider::SliderSingleStepAdd) << 120 << 120 << 0;
}

void ControlBindingTest::scrolling_steps() {
  QFETCH(int, action);
  QFETCH(int, start);
  QFETCH(int, expected);
  QFETCH(int, handler_calls);
  SmallWindow w;
  w.model.SetScroll(w.Get("Slider"), start);
  // Setting the start raises the handler when it differs from the initial 20, as 60 and 120 do.
  // Clearing the counts leaves only what the action below causes.
  w.changes.clear();
  auto* slider = w.Widget<QScrollBar>("Slider");
  // Performs the same step as a click on the arrow or track, without depending on where the style
  // draws them or on a visible window.
  slider->triggerAction(static_cast<QAbstractSlider::SliderAction>(action));
  QCOMPARE(w.Get("Slider").scroll_value, expected);
  QCOMPARE(slider->value(), expected);
  QCOMPARE(w.changes["Slider"], handler_calls);
}

void ControlBindingTest::a_program_scroll_shows_without_a_second_handler() {
  SmallWindow w;
  auto* slider = w.Widget<QScrollBar>("Slider");
  QVERIFY(w.model.SetScroll(w.Get("Slider"), 100));
  QCOMPARE(slider->value(), 100);
  QCOMPARE(w.changes["Slider"], 1);
  QVERIFY(w.model.SetScroll(w.Get("Slider"), 100));  // no real change
  QCOMPARE(w.changes["Slider"], 1);

  // Dragging sets any whole value, not only steps.
  slider->setSliderDown(true);
  slider->setSliderPosition(73);
  slider->setSliderDown(false);
  // 73 is not on a step counted from 20 (60 and 80 are), so it must reach the model without
  // rounding. The whole drag counts as one change, from 1 to 2.
  QCOMPARE(w.Get("Slider").scroll_value, 73);
  QCOMPARE(w.changes["Slider"], 2);
}

void ControlBindingTest::state_reaches_the_widget_data() {
  QTest::addColumn<QString>("control");
  // One control of each kind. "Fixed" and "Level" would only repeat the check box and the text
  // field.
  for (const char* name : {"Box", "Rows", "Pick", "Go", "Name", "Shown", "Caption", "Slider"}) {
    QTest::newRow(name) << QString::fromLatin1(name);
  }
}

void ControlBindingTest::state_reaches_the_widget() {
  QFETCH(QString, control);
  SmallWindow w;
  const std::string name = control.toStdString();
  Control& c = w.model.Get(name);
  QWidget* widget = w.binding->Widget(name);

  w.model.SetVisible(c, false);
  // The window is never shown here, so isVisible() would be false in any case. isHidden() tells
  // whether the widget itself was hidden.
  QVERIFY(widget->isHidden());
  w.model.SetVisible(c, true);
  QVERIFY(!widget->isHidden());
  w.model.SetEnabled(c, false);
  QVERIFY(!widget->isEnabled());
  w.model.SetEnabled(c, true);
  QVERIFY(widget->isEnabled());
  QCOMPARE(w.changes[name], 0);
}

void ControlBindingTest::warning_colours_the_background_and_goes_away_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<int>("role");
  // The role is the palette entry that the widget paints its background with: Base for line edits,
  // Window for a label.
  QTest::newRow("text field") << QStringLiteral("Level") << int(QPalette::Base);
  QTest::newRow("read-only field") << QStringLiteral("Shown") << int(QPalette::Base);
  QTest::newRow("label") << QStringLiteral("Caption") << int(QPalette::Window);
}

void ControlBindingTest::warning_colours_the_background_and_goes_away() {
  QFETCH(QString, control);
  QFETCH(int, role);
  SmallWindow w;
  const std::string name = control.toStdString();
  QWidget* widget = w.binding->Widget(name);
  const auto colour_role = static_cast<QPalette::ColorRole>(role);
  const QColor normal = widget->palette().color(colour_role);
  // If the normal colour were already the warning colour, the checks below could not tell whether
  // anything had changed.
  QVERIFY(normal != velk::ui::WarningColour(widget->palette()));

  w.model.SetWarning(w.model.Get(name), true);
  QCOMPARE(widget->palette().color(colour_role), QColor(255, 192, 192));
  // A label paints its Window colour only with autoFillBackground on; without it the palette would
  // be right and nothing would be seen. Fields with the Base role paint their own background.
  QVERIFY(widget->autoFillBackground() || role == QPalette::Base);
  w.model.SetWarning(w.model.Get(name), false);
  QCOMPARE(widget->palette().color(colour_role), normal);
}

void ControlBindingTest::focus_moves_raise_got_and_lost_focus() {
  SmallWindow w;
  QVERIFY(w.Show());
  auto* level = w.Widget<QLineEdit>("Level");
  auto* name = w.Widget<QLineEdit>("Name");
  QTest::mouseClick(level, Qt::LeftButton);
  QTRY_VERIFY(level->hasFocus());
  QCOMPARE(w.got_focus["Level"], 1);
  QCOMPARE(w.lost_focus["Level"], 0);

  QTest::mouseClick(name, Qt::LeftButton);
  QTRY_VERIFY(name->hasFocus());
  QCOMPARE(w.lost_focus["Level"], 1);
  QCOMPARE(w.got_focus["Name"], 1);
  // Leaving "Level" must not report a second gain of focus there.
  QCOMPARE(w.got_focus["Level"], 1);
}

void ControlBindingTest::enter_goes_to_the_model_and_is_swallowed_when_taken() {
  SmallWindow w;
  QVERIFY(w.Show());
  auto* level = w.Widget<QLineEdit>("Level");
  // The field sends returnPressed only when it handles Enter itself, so a count of 0 shows that
  // the key was stopped before it got there.
  QSignalSpy returned(level, &QLineEdit::returnPressed);
  level->setFocus(Qt::TabFocusReason);
  QTest::keyClick(level, Qt::Key_Return);
  QTest::keyClick(level, Qt::Key_Enter, Qt::KeypadModifier);
  // Return and the keypad's Enter are different keys in Qt, but both reach the model as 13. The
  // parentheses keep the comma in the braces from splitting the macro's arguments.
  QCOMPARE(w.keys["Level"], (std::vector<int>{13, 13}));
  QCOMPARE(returned.count(), 0);
  // Other keys reach the field unfiltered and are not reported as key presses (the
  // field's text was selected when the focus came by Tab).
  QTest::keyClicks(level, "7x");
  QCOMPARE(w.keys["Level"].size(), std::size_t{2});
  QCOMPARE(w.Get("Level").text, std::string("7x"));
}

void ControlBindingTest::enter_goes_on_to_the_field_when_not_taken() {
  SmallWindow w;
  w.swallow_keys = false;
  QVERIFY(w.Show());
  auto* name = w.Widget<QLineEdit>("Name");
  QSignalSpy returned(name, &QLineEdit::returnPressed);
  name->setFocus(Qt::TabFocusReason);
  QTest::keyClick(name, Qt::Key_Return);
  // The handler is still asked first, exactly once. Its answer decides only whether the key then
  // goes on to the field.
  QCOMPARE(w.keys["Name"], (std::vector<int>{13}));
  QCOMPARE(returned.count(), 1);
}

void ControlBindingTest::a_handler_changing_another_control_redraws_it() {
  SmallWindow w;
  QVERIFY(w.Show());
  // As choosing a chassis selects its first engine and ticks the drone box.
  w.Get("Box").on_change = [&w] {
    ++w.changes["Box"];
    w.model.Select(w.Get("Rows"), 2);
    w.model.SetCheck(w.Get("Fixed"), 1);
    w.model.SetText(w.Get("Shown"), "42");
  };
  auto* box = w.Widget<QCheckBox>("Box");
  QTest::mouseClick(box, Qt::LeftButton, {}, NearLeftEdge(box));
  QCOMPARE(w.changes["Box"], 1);
  QCOMPARE(w.changes["Rows"], 1);
  // "Fixed" is disabled for the user, but a handler counts as the program and may set it.
  QCOMPARE(w.changes["Fixed"], 1);
  QCOMPARE(w.Widget<QListWidget>("Rows")->currentRow(), 2);
  QCOMPARE(w.Widget<QCheckBox>("Fixed")->checkState(), Qt::Checked);
  QCOMPARE(w.Widget<QLineEdit>("Shown")->text(), QStringLiteral("42"));
}

void ControlBindingTest::a_handler_undoing_the_users_click_shows_the_undone_state() {
  SmallWindow w;
  QVERIFY(w.Show());
  w.Get("Box").on_change = [&w] {
    ++w.changes["Box"];
    // SetCheck raises this same handler again before it returns. By then the state is 0, so the
    // condition ends the recursion after the second call.
    if (w.Get("Box").check_state == 1) w.model.SetCheck(w.Get("Box"), 0);
  };
  auto* box = w.Widget<QCheckBox>("Box");
  QTest::mouseClick(box, Qt::LeftButton, {}, NearLeftEdge(box));
  QCOMPARE(w.changes["Box"], 2);  // the user's check, then the program's own uncheck
  QCOMPARE(w.Get("Box").check_state, 0);
  // Qt had already ticked the box for the click. The program's uncheck arrives while that click is
  // still being reported, and the widget must show it and not keep the tick.
  QCOMPARE(box->checkState(), Qt::Unchecked);
}

// Creates the QApplication that the widgets need and runs the slots. The .moc include after it is
// required because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(ControlBindingTest)
#include "control_binding_test.moc"

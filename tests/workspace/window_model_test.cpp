/*
 * Checks the window's state apart from any drawing: controls are added to a WindowModel, changed
 * through its methods, and read back. Two kinds of callback are followed, the model's one
 * observer, told when a control needs drawing, and a control's own on_change handler. When a
 * handler runs depends on the kind of control, which is why the fixture logs each run in a shared
 * list that the tests count.
 */
#include "workspace/window_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace velk {
namespace {

class WindowModelTest : public ::testing::Test {
 protected:
  // The handler is set on the control the model holds, and copies the name so that it does not
  // lean on the caller's argument. Tests keep several of these references at once, so adding a
  // control must not move the earlier ones.
  Control& AddCounted(Control control) {
    Control& added = model.Add(std::move(control));
    added.on_change = [this, name = added.name] { raised.push_back(name); };
    return added;
  }
  Control& CheckBox() {
    Control c;
    c.name = "Drone";
    c.kind = ControlKind::CheckBox;
    return AddCounted(c);
  }
  Control& List(bool sorted, const std::string& name = "Mods") {
    Control c;
    c.name = name;
    c.kind = ControlKind::List;
    c.sorted = sorted;
    return AddCounted(c);
  }
  Control& Scroll() {
    Control c;
    c.name = "M_NCVscroll";
    c.kind = ControlKind::ScrollBar;
    c.scroll_min = 25;
    c.scroll_max = 250;
    // Starts at its minimum, so setting 25 is accepted but is no change.
    c.scroll_value = 25;
    return AddCounted(c);
  }

  WindowModel model;
  // One entry for each run of a handler, holding the control's name.
  std::vector<std::string> raised;
};

TEST_F(WindowModelTest, FindsControlsByNameWithoutRegardToCase) {
  CheckBox();
  EXPECT_EQ(model.Find("dRONE")->name, "Drone");
  EXPECT_EQ(model.Find("Drones"), nullptr);
  // Find answers an unknown name with null, while Get throws.
  EXPECT_THROW(model.Get("Nothing"), std::logic_error);
}

// Setting 1 raises the handler and setting it again does not; the click and the 2 each change the
// state, which makes three.
TEST_F(WindowModelTest, ACheckBoxRaisesItsHandlerOnEveryStateChangeOnly) {
  Control& box = CheckBox();
  model.SetCheck(box, 1);
  model.SetCheck(box, 1);
  model.Click(box);
  model.SetCheck(box, 2);
  EXPECT_EQ(box.check_state, 2);
  EXPECT_EQ(raised.size(), 3u);
}

// Both selections of row 1 count, and so does "b", found by its text. "B" is refused because the
// text must match exactly, and clearing with -1 raises nothing, so the count stays at three.
TEST_F(WindowModelTest, AListRaisesItsHandlerOnEverySelectionEvenOfTheSameRow) {
  Control& list = List(false);
  model.AddRow(list, "b");
  model.AddRow(list, "a");
  model.Select(list, 1);
  model.Select(list, 1);
  EXPECT_TRUE(model.SelectText(list, "b"));
  EXPECT_FALSE(model.SelectText(list, "B"));
  model.Select(list, -1);
  EXPECT_EQ(raised.size(), 3u);
  EXPECT_EQ(list.selected, -1);
}

// The result tells whether the value lies within 25 to 250, not whether it changed. Values outside
// are refused and not clamped, so 50 stays.
TEST_F(WindowModelTest, AScrollBarRaisesItsHandlerOnlyWhenItsValueReallyChanges) {
  Control& scroll = Scroll();
  EXPECT_TRUE(model.SetScroll(scroll, 25));
  EXPECT_TRUE(model.SetScroll(scroll, 50));
  EXPECT_FALSE(model.SetScroll(scroll, 251));
  EXPECT_FALSE(model.SetScroll(scroll, 24));
  EXPECT_EQ(scroll.scroll_value, 50);
  EXPECT_EQ(raised.size(), 1u);
}

TEST_F(WindowModelTest, SortedListsKeepRowsInOrderWithoutRegardToCaseAndFollowTheSelection) {
  Control& list = List(true);
  // Rows equal but for case keep the order they were added in, so "alpha" goes after "Alpha".
  for (const char* row : {"charlie", "Alpha", "bravo", "alpha"}) model.AddRow(list, row);
  EXPECT_EQ(list.rows, (std::vector<std::string>{"Alpha", "alpha", "bravo", "charlie"}));
  // The selection belongs to the row, not the index: "bravo" moves from 2 to 3 when "Able" goes in
  // front, and back when that is removed. Removing "bravo" itself leaves nothing selected.
  model.Select(list, 2);
  model.AddRow(list, "Able");
  EXPECT_EQ(list.SelectedText(), "bravo");
  model.RemoveRow(list, 0);
  EXPECT_EQ(list.SelectedText(), "bravo");
  model.RemoveRow(list, list.selected);
  EXPECT_EQ(list.selected, -1);
}

TEST_F(WindowModelTest, ReplacedRowsEndAsAddedOneByOneAndAreFoundByTheirExactText) {
  // "Alpha", "alpha" and "ALPHA" sort as equals but must each be found as themselves, and the
  // second "bravo" tests that a search stops at the first.
  const std::vector<std::string> rows = {"charlie", "Alpha", "bravo", "alpha", "ALPHA", "Able", "bravo"};
  for (bool sorted : {true, false}) {
    Control& added = List(sorted, sorted ? "AddedSorted" : "Added");
    for (const std::string& row : rows) model.AddRow(added, row);
    Control& replaced = List(sorted, sorted ? "ReplacedSorted" : "Replaced");
    model.Select(replaced, 0);
    model.ReplaceRows(replaced, rows);
    EXPECT_EQ(replaced.rows, added.rows) << sorted;
    EXPECT_EQ(replaced.selected, -1);
    for (const std::string& row : rows) {
      ASSERT_TRUE(model.SelectText(replaced, row)) << row;
      EXPECT_EQ(replaced.SelectedText(), row);
      EXPECT_EQ(replaced.selected, std::find(replaced.rows.begin(), replaced.rows.end(), row) - replaced.rows.begin());
    }
    EXPECT_FALSE(model.SelectText(replaced, "aLpHa"));
    EXPECT_FALSE(model.SelectText(replaced, "delta"));
  }
}

TEST_F(WindowModelTest, SettingAllRowsAtOnceIsOneChangeWithoutSelectionOrHandler) {
  Control& list = List(true);
  for (const char* row : {"bravo", "alpha"}) model.AddRow(list, row);
  model.Select(list, 1);
  raised.clear();
  int drawn = 0;
  model.SetObserver([&](const Control&) { ++drawn; });
  std::vector<std::string> rows = {"Able", "alpha", "charlie"};
  model.SetRows(list, rows);
  EXPECT_EQ(list.rows, (std::vector<std::string>{"Able", "alpha", "charlie"}));
  // SetRows swaps the rows with the caller's vector, so the vector has to be filled again before
  // the next call.
  EXPECT_EQ(rows, (std::vector<std::string>{"alpha", "bravo"}));  // the rows it had, to reuse
  EXPECT_EQ(list.selected, -1);
  EXPECT_EQ(drawn, 1);
  rows = list.rows;
  model.SetRows(list, rows);  // nothing changed
  EXPECT_EQ(drawn, 1);
  EXPECT_TRUE(raised.empty());
}

// Warning and visibility changes are drawn too but run no handler, hence a single "handled". The
// check state stays 1 throughout, so each drawing reads the same.
TEST_F(WindowModelTest, TheObserverSeesEveryChangeBeforeTheHandlerRuns) {
  Control& box = CheckBox();
  std::vector<std::string> order;
  model.SetObserver([&](const Control& c) { order.push_back("drawn " + std::to_string(c.check_state)); });
  box.on_change = [&] { order.push_back("handled"); };
  model.SetCheck(box, 1);
  model.SetWarning(box, true);
  model.SetVisible(box, false);
  EXPECT_EQ(order, (std::vector<std::string>{"drawn 1", "handled", "drawn 1", "drawn 1"}));
}

TEST_F(WindowModelTest, ScriptsReadAndAssignEachKindByItsValueText) {
  Control& box = CheckBox();
  Control& list = List(true);
  Control& scroll = Scroll();
  model.AddRow(list, "Design");
  model.AddRow(list, "Customize");
  Control label;
  label.name = "LevelLabel";
  label.kind = ControlKind::Label;
  label.text = "Level";
  Control& caption = model.Add(label);

  // The cases build on each other: a refused text leaves the value of the case before, so "3" and
  // "abc" on the check box still read back "2".
  const struct {
    Control* control;
    const char* assigned;
    bool accepted;
    const char* read_back;
  } cases[] = {
      {&box, "1", true, "1"},          {&box, "2", true, "2"},          {&box, "3", false, "2"},
      {&box, "abc", false, "2"},       {&list, "Design", true, "Design"}, {&list, "design", false, "Design"},
      {&scroll, "100", true, "100"},   {&scroll, "300", false, "100"},  {&scroll, "x", false, "100"},
      {&caption, "Armour", true, "Armour"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control->name + " = " + c.assigned);
    EXPECT_EQ(model.AssignValueText(*c.control, c.assigned), c.accepted);
    EXPECT_EQ(WindowModel::ValueText(*c.control), c.read_back);
  }
}

}  // namespace
}  // namespace velk

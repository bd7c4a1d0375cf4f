/*
 * Keeps the window's controls and carries changes to them through one path: a setter stores the
 * value, tells the observer and, where a user's change would, raises the control's handler. A
 * handler may call setters in turn, so changes nest; busy_ counts the depth, and the settled
 * observer hears of the whole chain once, when its outermost change ends. Scripts enter by name or
 * by place, and the control's kind decides which setter receives their text.
 */
#include "workspace/window_model.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <tuple>

#include "catalogue/keyed_collection.h"
#include "text/number_text.h"

namespace velk {
namespace {

// SelectedText returns a reference, so its empty answer needs an object that outlives the call.
const std::string kNothing;

// Text that is no number and a number that RoundToInt32 rejects both give nullopt, so callers
// refuse them alike.
std::optional<int> WholeNumber(std::string_view text) {
  auto number = ParseNumber(text);
  if (!number) return std::nullopt;
  auto rounded = RoundToInt32(*number);
  if (!rounded) return std::nullopt;
  return *rounded;
}

// The value text of a control that holds text: a list's selected row, anything else's text.
const std::string& ShownText(const Control& control) {
  return control.IsList() ? control.SelectedText() : control.text;
}

}  // namespace

const std::string& Control::SelectedText() const {
  if (selected < 0 || selected >= static_cast<int>(rows.size())) return kNothing;
  return rows[static_cast<std::size_t>(selected)];
}

// The assignment copies the whole struct, handlers included, so the handlers of to are set aside
// first and put back afterwards. A handler added to Control must be added here too, or the copy
// replaces it; any other new field is copied without further work.
void CopyControlState(Control& to, const Control& from) {
  auto on_change = std::move(to.on_change);
  auto on_double_click = std::move(to.on_double_click);
  auto on_got_focus = std::move(to.on_got_focus);
  auto on_lost_focus = std::move(to.on_lost_focus);
  auto on_key_press = std::move(to.on_key_press);
  to = from;
  to.on_change = std::move(on_change);
  to.on_double_click = std::move(on_double_click);
  to.on_got_focus = std::move(on_got_focus);
  to.on_lost_focus = std::move(on_lost_focus);
  to.on_key_press = std::move(on_key_press);
}

Control& WindowModel::Add(Control control) {
  // Each control has its own allocation, so the pointers in by_name_ and the references given to
  // callers stay valid when the vector grows.
  controls_.push_back(std::make_unique<Control>(std::move(control)));
  Control* added = controls_.back().get();
  by_name_.Add(added, added->name);
  return *added;
}

Control* WindowModel::Find(std::string_view name) {
  // The collection stores pointers, so a hit is a pointer to the stored pointer; an unknown name
  // gives nullptr.
  Control* const* found = by_name_.Find(name);
  return found ? *found : nullptr;
}

const Control* WindowModel::Find(std::string_view name) const {
  const Control* const* found = by_name_.Find(name);
  return found ? *found : nullptr;
}

namespace {

// Deducing Model lets one body serve both forms of Get, with a const model giving a const control.
template <class Model>
auto& MustFind(Model& model, std::string_view name) {
  auto* control = model.Find(name);
  if (!control) throw std::logic_error("the window has no control " + std::string(name));
  return *control;
}

}  // namespace

Control& WindowModel::Get(std::string_view name) { return MustFind(*this, name); }
const Control& WindowModel::Get(std::string_view name) const { return MustFind(*this, name); }

WindowModel::Settling::Settling(WindowModel& model, const Control& control, bool continuous)
    : model_(model), control_(control), continuous_(continuous) {
  ++model_.busy_;
}

// If a text's handler sets a check box, busy_ goes 1, 2, 1, 0 and only the text is reported, as
// continuous. Under a Batch the count stays above zero here, so nothing is reported. The count is
// already zero when settled_ runs, so a change made there starts a chain with its own report.
WindowModel::Settling::~Settling() {
  if (--model_.busy_ == 0 && model_.settled_) model_.settled_(control_, continuous_);
}

void WindowModel::Changed(const Control& control) {
  if (observer_) observer_(control);
}

void WindowModel::Raise(const std::function<void()>& handler) {
  // Calling an empty std::function throws, and a control need not have a handler.
  if (handler) handler();
}

void WindowModel::SetText(Control& control, std::string_view text) {
  // An equal text stops here, which also ends a loop of handlers that set each other's fields to
  // the same values.
  if (control.text == text) return;
  // The listener runs before the assignment, so it can still read the old text in the control.
  if (control.followed >= 0 && text_listener_) text_listener_->TextSetting(control, text);
  // Built before the change and destroyed on return, so the report comes after the handler and all
  // it set off.
  const Settling settling(*this, control, true);
  control.text = text;
  Changed(control);
  Raise(control.on_change);
}

// Opens no Settling, so a caption set outside any event never reaches the settled observer.
void WindowModel::SetCaption(Control& control, std::string_view caption) {
  if (control.text == caption) return;
  control.text = caption;
  Changed(control);
}

// Takes the state as given; AssignValueText checks the range 0 to 2 before it calls.
void WindowModel::SetCheck(Control& control, int state) {
  if (control.check_state == state) return;
  if (control.followed >= 0 && text_listener_) text_listener_->CheckSetting(control, state);
  const Settling settling(*this, control, false);
  control.check_state = state;
  Changed(control);
  Raise(control.on_change);
}

bool WindowModel::SetScroll(Control& control, int value) {
  if (value < control.scroll_min || value > control.scroll_max) return false;
  // A position already held counts as accepted, but raises nothing.
  if (control.scroll_value == value) return true;
  const Settling settling(*this, control, true);
  control.scroll_value = value;
  Changed(control);
  Raise(control.on_change);
  return true;
}

// Any row outside the list clears the selection, without handler or settled report. A valid row
// raises the handler even when it is already selected.
void WindowModel::Select(Control& control, int row) {
  if (row < 0 || row >= static_cast<int>(control.rows.size())) {
    if (control.selected == -1) return;
    control.selected = -1;
    Changed(control);
    return;
  }
  const Settling settling(*this, control, false);
  control.selected = row;
  Changed(control);
  Raise(control.on_change);
}

bool WindowModel::SelectText(Control& control, std::string_view text) {
  // A sorted list holds every row equal to the text among the rows that sort alike, in
  // the order of adding: searching only those keeps choosing each of many rows in turn
  // from growing with the square of the rows.
  auto first = control.rows.begin();
  auto last = control.rows.end();
  // With sorted rows "alpha", "Bravo", "bravo", the text "bravo" narrows the search to the last
  // two, and the exact comparison below then picks row 2.
  if (control.sorted) std::tie(first, last) = std::equal_range(first, last, text, SortsBeforeFolded);
  auto found = std::find(first, last, text);
  if (found == last) return false;
  Select(control, static_cast<int>(found - control.rows.begin()));
  return true;
}

int WindowModel::AddRow(Control& control, const std::string& row) {
  // Equal rows keep the order of adding.
  auto place = control.sorted
                   ? std::upper_bound(control.rows.begin(), control.rows.end(), row, SortsBeforeFolded)
                   : control.rows.end();
  // Taken before the insertion, which may invalidate the iterator.
  const int index = static_cast<int>(place - control.rows.begin());
  control.rows.insert(place, row);
  ++control.rows_changes;
  // Keeps the same row selected: with row 2 selected, inserting at 1 makes it 3, and inserting at
  // 3 leaves it. No selection, -1, is below every index and stays.
  if (control.selected >= index) ++control.selected;
  Changed(control);
  return index;
}

void WindowModel::RemoveRow(Control& control, int row) {
  if (row < 0 || row >= static_cast<int>(control.rows.size())) return;
  control.rows.erase(control.rows.begin() + row);
  ++control.rows_changes;
  // Removing the selected row clears the selection; with row 3 selected, removing row 1 makes it
  // 2. Neither raises the handler.
  if (control.selected == row)
    control.selected = -1;
  else if (control.selected > row)
    --control.selected;
  Changed(control);
}

void WindowModel::SetRows(Control& control, std::vector<std::string>& rows) {
  // Equal rows leave rows_changes alone, so copies of the control still count as matching.
  if (rows == control.rows && control.selected == -1) return;
  control.rows.swap(rows);
  ++control.rows_changes;
  control.selected = -1;
  Changed(control);
}

void WindowModel::ClearRows(Control& control) {
  if (control.rows.empty() && control.selected == -1) return;
  control.rows.clear();
  ++control.rows_changes;
  control.selected = -1;
  Changed(control);
}

void WindowModel::ReplaceRows(Control& control, std::vector<std::string> rows) {
  // Equal rows keep the order of adding, as AddRow keeps them.
  if (control.sorted) std::stable_sort(rows.begin(), rows.end(), SortsBeforeFolded);
  SetRows(control, rows);
}

// Like SetEnabled and SetWarning, this tells only the observer: appearance raises no handler and
// opens no Settling.
void WindowModel::SetVisible(Control& control, bool visible) {
  if (control.visible == visible) return;
  control.visible = visible;
  Changed(control);
}

void WindowModel::SetEnabled(Control& control, bool enabled) {
  if (control.enabled == enabled) return;
  control.enabled = enabled;
  Changed(control);
}

void WindowModel::SetWarning(Control& control, bool warning) {
  if (control.warning == warning) return;
  control.warning = warning;
  Changed(control);
}

std::string WindowModel::ValueText(const Control& control) {
  switch (control.kind) {
    case ControlKind::CheckBox:
      return std::to_string(control.check_state);
    case ControlKind::ScrollBar:
      return std::to_string(control.scroll_value);
    default:
      // A list without a selection reads as empty text.
      return ShownText(control);
  }
}

bool WindowModel::AssignValueText(Control& control, std::string_view text) {
  switch (control.kind) {
    case ControlKind::CheckBox: {
      auto state = WholeNumber(text);
      // Checked after rounding, and a refused state leaves the box as it was.
      if (!state || *state < 0 || *state > 2) return false;
      SetCheck(control, *state);
      return true;
    }
    case ControlKind::ScrollBar: {
      auto value = WholeNumber(text);
      // SetScroll refuses a position outside the bar's range, and that refusal is passed on.
      return value && SetScroll(control, *value);
    }
    case ControlKind::List:
    case ControlKind::DropDown:
      return SelectText(control, text);
    case ControlKind::Label:
    case ControlKind::Button:
      SetCaption(control, text);
      return true;
    default:
      SetText(control, text);
      return true;
  }
}

std::optional<std::string> WindowModel::FieldValue(std::string_view name) {
  const Control* control = Find(name);
  // Lets a caller tell an unknown name, nullopt, from a control whose text is empty.
  if (!control) return std::nullopt;
  return ValueText(*control);
}

void WindowModel::AssignField(std::string_view name, std::optional<std::string_view> text) {
  if (Control* control = Find(name)) AssignField(*control, text);
}

// Controls are never removed, so a control's index in controls_ is its place.
int WindowModel::FieldPlace(std::string_view name) {
  const Control* control = Find(name);
  if (!control) return -1;
  // Walks the controls one by one, so a caller that uses a field often gains by keeping the place.
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (controls_[i].get() == control) return static_cast<int>(i);
  }
  return -1;
}

std::optional<std::string> WindowModel::FieldValueAt(int place) {
  // A place of -1 becomes a huge index, for which at() throws std::out_of_range.
  return ValueText(*controls_.at(static_cast<std::size_t>(place)));
}

// Reads check boxes and scroll bars directly, without turning their numbers into text and back.
std::optional<double> WindowModel::PlainNumberAt(int place) {
  const Control& control = *controls_.at(static_cast<std::size_t>(place));
  switch (control.kind) {
    case ControlKind::CheckBox:
      return control.check_state;
    case ControlKind::ScrollBar:
      return control.scroll_value;
    default:
      return ReadPlainNumber(ShownText(control));
  }
}

void WindowModel::AssignFieldAt(int place, std::optional<std::string_view> text) {
  AssignField(*controls_.at(static_cast<std::size_t>(place)), text);
}

void WindowModel::AssignField(Control& control, std::optional<std::string_view> text) {
  if (text) {
    AssignValueText(control, *text);
    return;
  }
  // No text means zero for these two kinds, since they refuse an empty text. A list takes the
  // empty text as a row to find, so without such a row it keeps its selection.
  const bool holds_number = control.kind == ControlKind::CheckBox || control.kind == ControlKind::ScrollBar;
  AssignValueText(control, holds_number ? "0" : "");
}

void WindowModel::Click(Control& control) {
  // SetCheck opens a Settling of its own; this outer one makes the click a single report, sent
  // even when a button has no handler.
  const Settling settling(*this, control, false);
  if (control.kind == ControlKind::CheckBox) {
    // A greyed box, state 2, becomes checked, as a clear one does; only a checked box is cleared.
    SetCheck(control, control.check_state == 1 ? 0 : 1);
  } else {
    Raise(control.on_change);
  }
}

void WindowModel::DoubleClick(Control& control) {
  const Settling settling(*this, control, false);
  Raise(control.on_double_click);
}

void WindowModel::GotFocus(Control& control) {
  // The event settles even without a handler, so the settled observer hears of each focus change
  // made outside another change or a Batch.
  const Settling settling(*this, control, false);
  Raise(control.on_got_focus);
}

void WindowModel::LostFocus(Control& control) {
  const Settling settling(*this, control, false);
  Raise(control.on_lost_focus);
}

bool WindowModel::KeyPress(Control& control, int key) {
  const Settling settling(*this, control, false);
  // Without a handler the key counts as not swallowed. The answer is fixed before the settled
  // observer runs.
  return control.on_key_press ? control.on_key_press(key) : false;
}

}  // namespace velk

// The toolkit-neutral model of the main window. The design has no object of its own:
// its values live as text in these controls, scripts read and write them by name, and
// every change, by the user or by the program, raises the control's handler as the
// user's change would. The desktop program draws the model and forwards user actions.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/keyed_collection.h"
#include "script/window_fields.h"

namespace velk {

enum class ControlKind { TextField, ReadOnlyField, DropDown, List, CheckBox, Button, ScrollBar, Label };

enum class KeyCode : int { Enter = 13, LineFeed = 10, Escape = 27 };

struct Control {
  std::string name;
  ControlKind kind = ControlKind::TextField;
  std::string text;  // text fields; the caption of labels, buttons and check boxes
  std::vector<std::string> rows;
  // Counts the changes of rows, so that a copy of the control can tell whether its rows
  // still match without comparing them.
  std::uint64_t rows_changes = 0;
  int selected = -1;    // 0-based row of a list or drop-down list, -1 for none
  bool sorted = false;  // rows kept in alphabetical order without regard to case
  int check_state = 0;  // 0 clear, 1 checked, 2 greyed
  int scroll_value = 0;
  int scroll_min = 0;
  int scroll_max = 0;
  int scroll_step = 1;  // both the small and the large step
  bool visible = true;
  bool enabled = true;
  bool warning = false;  // the warning colour as background
  // The place under which the model's text listener follows this control, or -1.
  int followed = -1;

  // Raised on a check box's every state change, a list's every selection, a scroll
  // bar's real value change, a text field's text change and a button's click.
  std::function<void()> on_change;
  std::function<void()> on_double_click;
  std::function<void()> on_got_focus;
  std::function<void()> on_lost_focus;
  // Returns true when the handler swallowed the key.
  std::function<bool(int key)> on_key_press;

  bool IsList() const { return kind == ControlKind::List || kind == ControlKind::DropDown; }
  const std::string& SelectedText() const;
};

// Gives to every state of from (texts, rows, checks, positions, visibility, colour)
// and keeps its own handlers, which belong to the window that holds it.
void CopyControlState(Control& to, const Control& from);

// Hears each text that a program change sets on a followed control, just before it
// replaces a different text, and each check state that replaces a different one.
class TextListener {
 public:
  virtual ~TextListener() = default;
  virtual void TextSetting(const Control& control, std::string_view text) = 0;
  virtual void CheckSetting(const Control& control, int state) = 0;
};

class WindowModel : public WindowFields {
 public:
  using Observer = std::function<void(const Control&)>;
  // Told when a change or event that came from outside the model has run its course,
  // with every reaction it set off: the control it began with, and whether it was a
  // step of a continuous change (a text typed or a scroll bar moved).
  using SettledObserver = std::function<void(const Control& control, bool continuous)>;

  // Holds back the settled observer while it lives: none of a command's many changes
  // is reported, and the end of the batch reports nothing either. Whoever opens the
  // batch tells what the whole command did, as one action, once it has ended (the
  // design session records its step then).
  class Batch {
   public:
    explicit Batch(WindowModel& model) : model_(model) { ++model_.busy_; }
    ~Batch() { --model_.busy_; }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    WindowModel& model_;
  };

  // Adds a control; the order of adding is the order of Controls().
  Control& Add(Control control);
  Control* Find(std::string_view name);  // without regard to case
  const Control* Find(std::string_view name) const;
  Control& Get(std::string_view name);   // a control that must exist
  const Control& Get(std::string_view name) const;
  const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }

  // Called after every change of a control, before its handler runs, so that a view
  // can redraw it without raising the handler again.
  void SetObserver(Observer observer) { observer_ = std::move(observer); }
  void SetSettledObserver(SettledObserver observer) { settled_ = std::move(observer); }
  void SetTextListener(TextListener* listener) { text_listener_ = listener; }

  // Program changes; each raises the control's handler where a user's change would.
  void SetText(Control& control, std::string_view text);
  void SetCaption(Control& control, std::string_view caption);  // no handler
  void SetCheck(Control& control, int state);
  // A scroll bar's position; false (and nothing changes) outside its range.
  bool SetScroll(Control& control, int value);
  // Selecting a row raises the handler on every selection; -1 removes the selection
  // without raising it.
  void Select(Control& control, int row);
  // Selects the first row whose text equals text exactly; false when there is none.
  bool SelectText(Control& control, std::string_view text);
  // Adds a row where its list keeps it (sorted or at the end); returns its index.
  int AddRow(Control& control, const std::string& row);
  void RemoveRow(Control& control, int row);
  // Replaces every row at once with rows already in the list's order (a sorted list's
  // rows as SortsBeforeFolded orders them); nothing is selected afterwards. One change
  // for the whole list, however long, and no handler. rows is left holding the rows
  // the list had, for their strings to be used again.
  void SetRows(Control& control, std::vector<std::string>& rows);
  void ClearRows(Control& control);
  // All the rows of a list at once, in the order of adding, without a selection: the
  // list ends as after ClearRows and AddRow for each, in a time that grows with n log n
  // rather than with the square of the rows.
  void ReplaceRows(Control& control, std::vector<std::string> rows);
  void SetVisible(Control& control, bool visible);
  void SetEnabled(Control& control, bool enabled);
  void SetWarning(Control& control, bool warning);

  // The value text that a script reads: a text field's text, a check box's state, the
  // selected row of a list, a scroll bar's position, a caption.
  static std::string ValueText(const Control& control);
  // Assigns a value text as a script does; false when the control refuses it (a word
  // for a check box or scroll bar, a number out of range, a row that is not there).
  bool AssignValueText(Control& control, std::string_view text);

  // The fields as scripts reach them: the value texts above, by name.
  std::optional<std::string> FieldValue(std::string_view name) override;
  void AssignField(std::string_view name, std::optional<std::string_view> text) override;
  int FieldPlace(std::string_view name) override;
  std::optional<std::string> FieldValueAt(int place) override;
  std::optional<double> PlainNumberAt(int place) override;
  void AssignFieldAt(int place, std::optional<std::string_view> text) override;

  // User events.
  void Click(Control& control);  // a button, or a check box toggled by the user
  void DoubleClick(Control& control);
  void GotFocus(Control& control);
  void LostFocus(Control& control);
  bool KeyPress(Control& control, int key);

 private:
  // Counts the changes and events in progress; the outermost one reports when it ends.
  class Settling {
   public:
    Settling(WindowModel& model, const Control& control, bool continuous);
    ~Settling();
    Settling(const Settling&) = delete;
    Settling& operator=(const Settling&) = delete;

   private:
    WindowModel& model_;
    const Control& control_;
    bool continuous_;
  };

  void Changed(const Control& control);
  void AssignField(Control& control, std::optional<std::string_view> text);
  static void Raise(const std::function<void()>& handler);

  std::vector<std::unique_ptr<Control>> controls_;
  KeyedCollection<Control*> by_name_;
  Observer observer_;
  SettledObserver settled_;
  TextListener* text_listener_ = nullptr;
  int busy_ = 0;
};

}  // namespace velk

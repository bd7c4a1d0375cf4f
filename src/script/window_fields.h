// What the language reaches of the program around it: the main window's fields by name,
// each read and written as a value text, and the user, who is shown the failures of
// statements. The window's logic implements both; the language knows nothing else of it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velk {

class WindowFields {
 public:
  virtual ~WindowFields() = default;
  // The value text of the field of that name (without regard to case), or nothing when
  // the window has no such field.
  virtual std::optional<std::string> FieldValue(std::string_view name) = 0;
  // Assigns a value text to the field of that name, raising its reactions as a change
  // by the user would; nothing stands for the empty value, which a field that holds a
  // number takes as 0. A field that is not there or refuses the text stays as it was.
  virtual void AssignField(std::string_view name, std::optional<std::string_view> text) = 0;

  // Where the field of that name stands, or -1 when the window has no such field yet. A
  // place names the same field for the window's whole life, so that a script cut once
  // reads and writes its fields by place, without looking their names up again.
  virtual int FieldPlace(std::string_view name) = 0;
  // FieldValue and AssignField for the field at a place that FieldPlace gave.
  virtual std::optional<std::string> FieldValueAt(int place) = 0;
  // The number of the field at a place when its value text is a plain integer ("120",
  // "-1"), nothing for any other text: most fields hold one, read without their text.
  virtual std::optional<double> PlainNumberAt(int place) = 0;
  virtual void AssignFieldAt(int place, std::optional<std::string_view> text) = 0;
};

class UserMessages {
 public:
  virtual ~UserMessages() = default;
  // A message box with an OK button and the program's own title.
  virtual void Message(const std::string& text) = 0;
};

}  // namespace velk

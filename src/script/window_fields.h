// What the language reaches of the program around it: the main window's fields by name,
// each read and written as a value text, and the user, who is shown the failures of
// statements. The window's logic implements both; the language knows nothing else of it.
#pragma once

#include <cstddef>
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

// Why a statement failed and where, for the people who write the scripts; the user's
// message box keeps its own words.
struct FailureReason {
  std::string script;      // the whole script that the statement stands in
  std::string statement;   // as it stands in the script
  std::string token;       // the token at which it failed; empty when it failed as a whole
  std::size_t offset = 0;  // of that token (or of the statement) in the script
  std::string reason;      // "an operator needs a value after it"
};

class UserMessages {
 public:
  virtual ~UserMessages() = default;
  // A message box with an OK button and the program's own title.
  virtual void Message(const std::string& text) = 0;
  // Follows the message of a failing statement with why it failed; no box shows it.
  virtual void ExplainFailure(const FailureReason& /*why*/) {}
};

}  // namespace velk

// Everything that asks the user something goes through this interface: the desktop
// program answers with real dialogs, the tests and the companion tool with prepared
// answers.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "script/window_fields.h"

namespace velk {

class BookManager;

enum class Answer { Yes, No, Cancel };

// A question about one entry of a file being read may be answered for all the entries of
// the rest of the file at once.
inline constexpr const char* kSameForRestOfFile = "Do the same for the rest of this file";
struct FileAnswer {
  Answer answer = Answer::Cancel;
  bool for_rest_of_file = false;
};

inline constexpr const char* kFileFilter = "Velk Files|*.vlk|HTML Template|*.htm|All Files|*.*";

// The settings of the common file dialog for one operation.
struct FileDialogSettings {
  bool save = false;
  std::string default_extension;  // ".vlk" or ".htm"
  int filter_index = 1;           // 1-based, into kFileFilter
  int flags = 0;                  // the common dialog's option flags, summed
  std::string file_name;          // the remembered name without its extension
  std::string filter = kFileFilter;  // "Name|pattern|Name|pattern..."
  std::string title;              // what the dialog is for; empty for the operation's own
};

class UserDialogs : public UserMessages {
 public:
  // Yes and No with a warning icon; true for Yes.
  virtual bool AskYesNo(const std::string& text) = 0;
  virtual Answer AskYesNoCancel(const std::string& text) = 0;
  // The same with the check box kSameForRestOfFile; wherever no box is drawn, it stays
  // clear.
  virtual FileAnswer AskYesNoCancelForFile(const std::string& text) { return {AskYesNoCancel(text), false}; }
  // Save, Discard and Cancel before a design with changes is dropped: Yes saves, No
  // discards. Wherever no such buttons are drawn, Yes, No and Cancel stand for them.
  virtual Answer AskSaveChanges(const std::string& text) { return AskYesNoCancel(text); }
  // Restore and Discard for a design left by a run that did not close; true restores.
  virtual bool AskRestore(const std::string& text) { return AskYesNo(text); }
  // The chosen file's full path, or nothing when the user cancelled.
  virtual std::optional<std::string> ChooseFile(const FileDialogSettings& settings) = 0;
  // The files chosen in an open dialog that lets the user pick several, as full paths;
  // none when the user cancelled.
  virtual std::vector<std::string> ChooseFiles(const FileDialogSettings& settings) = 0;
  // Shows the book manager modally; it has run its opening step already.
  virtual void ShowBookManager(BookManager& manager) = 0;
};

// Prepared answers: records every text it was shown, answers questions from a queue
// (Cancel, No and no file once the queue is empty) and may echo what it shows.
class ScriptedDialogs : public UserDialogs {
 public:
  std::vector<std::string> messages;  // every message and question, in order
  std::deque<Answer> answers;         // for both kinds of question
  bool same_for_rest_of_file = false; // the check box of the questions that carry one
  int answered_by_default = 0;        // questions asked when no answer was left
  std::deque<std::string> files;      // for the file dialog
  std::deque<std::vector<std::string>> file_lists;  // for the dialog that picks several
  std::vector<FileDialogSettings> file_requests;
  std::ostream* echo = nullptr;  // escaped, one text a line
  // Why each failing statement failed, in order, and where they are told when given.
  std::vector<FailureReason> failures;
  std::ostream* explain = nullptr;
  // Called when the book manager is shown; by default the dialog is cancelled.
  std::function<void(BookManager&)> book_manager;

  void Message(const std::string& text) override;
  void ExplainFailure(const FailureReason& why) override;
  bool AskYesNo(const std::string& text) override;
  Answer AskYesNoCancel(const std::string& text) override;
  FileAnswer AskYesNoCancelForFile(const std::string& text) override;
  std::optional<std::string> ChooseFile(const FileDialogSettings& settings) override;
  std::vector<std::string> ChooseFiles(const FileDialogSettings& settings) override;
  void ShowBookManager(BookManager& manager) override;

 private:
  void Record(const std::string& text);
  Answer NextAnswer(Answer when_out);
};

// A failure's reason as one line: "at 'TOKEN', column N of the script: REASON".
std::string FailureText(const FailureReason& why);

// Backslash, tab, carriage return and line feed as \\, \t, \r and \n, so that one text
// stays on one line of output, and every other control character as \xHH.
std::string EscapeText(const std::string& text);
// The text that EscapeText was given; a backslash before anything else stands for what
// follows it.
std::string UnescapeText(std::string_view text);

}  // namespace velk

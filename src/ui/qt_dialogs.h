// The questions of the program's logic answered with real dialogs: message boxes under
// the program's own title, the common file dialog and the book manager.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "workspace/user_dialogs.h"

namespace velk::ui {

class QtDialogs : public UserDialogs {
 public:
  // The owner centres and blocks under the dialogs; it may be set once the main
  // window exists.
  explicit QtDialogs(QWidget* owner = nullptr) : owner_(owner) {}
  void SetOwner(QWidget* owner) { owner_ = owner; }

  void Message(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;
  Answer AskYesNoCancel(const std::string& text) override;
  FileAnswer AskYesNoCancelForFile(const std::string& text) override;
  Answer AskSaveChanges(const std::string& text) override;
  bool AskRestore(const std::string& text) override;
  std::optional<std::string> ChooseFile(const FileDialogSettings& settings) override;
  std::vector<std::string> ChooseFiles(const FileDialogSettings& settings) override;
  void ShowBookManager(BookManager& manager) override;

 private:
  // The files chosen in the dialog set up as settings say, each with the default
  // extension where its name has none; none when cancelled.
  QStringList ChosenFiles(const FileDialogSettings& settings);
  QPointer<QWidget> owner_;
};

// A message's text as a message box shows it: decoded file text, with the carriage
// returns of the logic's texts as line breaks, each line shortened to what one can read.
QString MessageText(const std::string& text);

}  // namespace velk::ui

// The user's dialogs with messages that can be held back for a while: the sheet fills
// in the template again after every change and shows what went wrong beside the page,
// where a message box after each change would stand in the user's way.
#pragma once

#include <string>
#include <vector>

#include "workspace/user_dialogs.h"

namespace velk::ui {

class HoldingDialogs : public UserDialogs {
 public:
  explicit HoldingDialogs(UserDialogs& shown) : shown_(shown) {}

  // While a list is given, messages are added to it instead of shown; questions are
  // still asked. Null shows them again.
  void HoldMessages(std::vector<std::string>* held) { held_ = held; }

  void Message(const std::string& text) override {
    if (held_) {
      held_->push_back(text);
    } else {
      shown_.Message(text);
    }
  }
  bool AskYesNo(const std::string& text) override { return shown_.AskYesNo(text); }
  Answer AskYesNoCancel(const std::string& text) override { return shown_.AskYesNoCancel(text); }
  // Passed on as themselves, so that the shown dialogs draw their own buttons.
  Answer AskSaveChanges(const std::string& text) override { return shown_.AskSaveChanges(text); }
  bool AskRestore(const std::string& text) override { return shown_.AskRestore(text); }
  FileAnswer AskYesNoCancelForFile(const std::string& text) override {
    return shown_.AskYesNoCancelForFile(text);
  }
  std::optional<std::string> ChooseFile(const FileDialogSettings& settings) override {
    return shown_.ChooseFile(settings);
  }
  std::vector<std::string> ChooseFiles(const FileDialogSettings& settings) override {
    return shown_.ChooseFiles(settings);
  }
  void ShowBookManager(BookManager& manager) override { shown_.ShowBookManager(manager); }

 private:
  UserDialogs& shown_;
  std::vector<std::string>* held_ = nullptr;
};

}  // namespace velk::ui

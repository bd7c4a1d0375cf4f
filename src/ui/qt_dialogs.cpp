/*
 * Puts each question to the user in a modal dialog and returns once it is closed. Message boxes
 * are built and run by Ask, and the public methods turn the clicked button into a bool or an
 * Answer. Both file methods share ChosenFiles, which sets up and runs the dialog, and differ in
 * how many of its paths they return. owner_ is the parent throughout; while it is null, before
 * SetOwner or after the owner is destroyed, the dialogs have no parent.
 */
#include "ui/qt_dialogs.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include "ui/book_manager_dialog.h"
#include "ui/file_dialog_options.h"
#include "ui/file_text.h"
#include "ui/program_title.h"
#include "ui/shown_text.h"

namespace velk::ui {
namespace {

// A button may carry a caption of its own in place of the standard one; the questions
// of three buttons give each a mnemonic, so that each answer is one Alt key away. With
// same_for_rest, the box carries the check box kSameForRestOfFile, whose state it receives.
QMessageBox::StandardButton Ask(QWidget* owner, QMessageBox::Icon icon, const std::string& text,
                                QMessageBox::StandardButtons buttons,
                                const QList<std::pair<QMessageBox::StandardButton, QString>>& captions = {},
                                bool* same_for_rest = nullptr) {
  QMessageBox box(icon, ProgramTitle(), MessageText(text), buttons, owner);
  // Without this Qt guesses the format, and a text that happens to look like HTML would be
  // rendered instead of shown as written.
  box.setTextFormat(Qt::PlainText);
  // Each captioned button must be among buttons, since box.button gives null for one the box does
  // not hold.
  for (const auto& [button, caption] : captions) box.button(button)->setText(caption);
  // The box owns the check box, so its state has to be read before box goes out of scope.
  if (same_for_rest) box.setCheckBox(new QCheckBox(QString::fromUtf8(kSameForRestOfFile), &box));
  const auto clicked = static_cast<QMessageBox::StandardButton>(box.exec());
  // Written whichever button was clicked, Cancel included.
  if (same_for_rest) *same_for_rest = box.checkBox()->isChecked();
  return clicked;
}

const QList<std::pair<QMessageBox::StandardButton, QString>> kYesNoCancelMnemonics = {
    {QMessageBox::Yes, QStringLiteral("&Yes")},
    {QMessageBox::No, QStringLiteral("&No")},
    {QMessageBox::Cancel, QStringLiteral("&Cancel")}};

Answer YesNoCancel(QMessageBox::StandardButton clicked) {
  switch (clicked) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;  // also the box closed by its frame or Escape
  }
}

}  // namespace

QString MessageText(const std::string& text) {
  QString shown = FromFileText(text);
  // Pairs first: if the single returns were replaced before them, one \r\n would become two line
  // breaks.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList lines = shown.split(QLatin1Char('\n'));
  // The limit holds for each line by itself, so a long path on one line does not cost the lines
  // after it.
  for (QString& line : lines) line = Shortened(line, kShownMessageLineLength);
  return lines.join(QLatin1Char('\n'));
}

void QtDialogs::Message(const std::string& text) { Ask(owner_, QMessageBox::NoIcon, text, QMessageBox::Ok); }

bool QtDialogs::AskYesNo(const std::string& text) {
  // Anything but Yes counts as no, closing the box included.
  return Ask(owner_, QMessageBox::Warning, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

Answer QtDialogs::AskYesNoCancel(const std::string& text) {
  return YesNoCancel(Ask(owner_, QMessageBox::NoIcon, text,
                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, kYesNoCancelMnemonics));
}

FileAnswer QtDialogs::AskYesNoCancelForFile(const std::string& text) {
  FileAnswer answer;
  answer.answer = YesNoCancel(Ask(owner_, QMessageBox::NoIcon, text,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, kYesNoCancelMnemonics,
                                  &answer.for_rest_of_file));
  return answer;
}

Answer QtDialogs::AskSaveChanges(const std::string& text) {
  switch (Ask(owner_, QMessageBox::Warning, text,
              QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
              {{QMessageBox::Save, QStringLiteral("&Save")},
               {QMessageBox::Discard, QStringLiteral("&Discard")},
               {QMessageBox::Cancel, QStringLiteral("&Cancel")}})) {
    case QMessageBox::Save: return Answer::Yes;
    case QMessageBox::Discard: return Answer::No;
    // A box closed by its frame or Escape ends here too, and so is not taken for Discard.
    default: return Answer::Cancel;
  }
}

// Only Discard drops the design: a box closed by its frame or Escape restores it.
bool QtDialogs::AskRestore(const std::string& text) {
  return Ask(owner_, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::Discard,
             {{QMessageBox::Yes, QStringLiteral("&Restore")}}) != QMessageBox::Discard;
}

QStringList QtDialogs::ChosenFiles(const FileDialogSettings& settings) {
  QFileDialog dialog(owner_, settings.title.empty()
                                 ? FileDialogTitle(settings.save, settings.default_extension, settings.flags)
                                 : QString::fromStdString(settings.title));
  dialog.setAcceptMode(settings.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(FileModeFor(settings.save, settings.flags));
  dialog.setOptions(OptionsFor(settings.save, settings.flags));
  const QStringList filters = QtNameFilters(settings.filter);
  dialog.setNameFilters(filters);
  // Needs the filters set above, as the choice is made among them.
  dialog.selectNameFilter(SelectedNameFilter(filters, settings.filter_index));
  QString extension = QString::fromStdString(settings.default_extension);
  // ".vlk" becomes "vlk"; WithDefaultExtension below gets the same form.
  if (extension.startsWith(QLatin1Char('.'))) extension.remove(0, 1);
  dialog.setDefaultSuffix(extension);
  if (!settings.file_name.empty()) {
    const QFileInfo start(QString::fromStdString(settings.file_name));
    // When the folder is gone, the dialog keeps its own starting folder and is still given the
    // name. A bare name such as a.vlk has the current directory as its folder.
    if (start.dir().exists()) dialog.setDirectory(start.dir());
    dialog.selectFile(start.fileName());
  }
  if (dialog.exec() != QDialog::Accepted) return {};
  QStringList chosen;
  for (const QString& file : dialog.selectedFiles()) {
    // A native dialog may hand back the name as typed, without the default extension.
    if (!file.isEmpty()) chosen.append(WithDefaultExtension(file, extension));
  }
  return chosen;
}

std::optional<std::string> QtDialogs::ChooseFile(const FileDialogSettings& settings) {
  const QStringList chosen = ChosenFiles(settings);
  // A cancelled dialog arrives here as an empty list.
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.front().toStdString();
}

std::vector<std::string> QtDialogs::ChooseFiles(const FileDialogSettings& settings) {
  std::vector<std::string> chosen;
  // Paths leave as UTF-8, the encoding in which settings.file_name is read.
  for (const QString& file : ChosenFiles(settings)) chosen.push_back(file.toStdString());
  return chosen;
}

void QtDialogs::ShowBookManager(BookManager& manager) {
  BookManagerDialog dialog(manager, owner_);
  dialog.exec();
}

}  // namespace velk::ui

// The real dialogs behind the logic's questions: each box is found while it runs
// modally, checked, and answered as a user would answer it.
#include "ui/qt_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSet>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "support/test_folder.h"

using velk::Answer;
using velk::FileDialogSettings;
using velk::ui::QtDialogs;

namespace {

// Runs check on the modal dialog of type D once it is up, then lets answer close it.
template <typename D>
void WhenShown(std::function<void(D*)> handle) {
  // The zero timer only queues the handler, so this is called before the dialog is opened. The
  // call that opens the dialog then blocks in its own event loop, and that loop runs the handler.
  // Called afterwards, it would come too late: the dialog would wait for an answer with nothing
  // queued to give it.
  QTimer::singleShot(0, [handle] {
    // The timer may fire before the dialog has become the active modal widget, so this keeps
    // processing events until a widget of type D is there, for up to Qt Test's default of five
    // seconds.
    QTRY_VERIFY(qobject_cast<D*>(QApplication::activeModalWidget()));
    handle(qobject_cast<D*>(QApplication::activeModalWidget()));
  });
}

// What a message box showed, copied out while it was open. The tests compare these values after
// the dialog call has returned, when the box itself can no longer be asked.
struct SeenBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
};

// Answers the next message box with the given button, remembering what it showed.
void AnswerNextBox(SeenBox& seen, QMessageBox::StandardButton button) {
  // The handler runs later, inside the dialog call, and writes through the reference: the caller's
  // SeenBox has to live until that call returns. The button is copied, since this function has
  // returned by then.
  WhenShown<QMessageBox>([&seen, button](QMessageBox* box) {
    // Recorded before the answer, because answering closes the box.
    seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
    if (button == QMessageBox::NoButton) {
      box->reject();  // closed by its frame or Escape
    } else {
      // The box must offer the button asked for: button() gives null for one that it lacks.
      box->button(button)->click();
    }
  });
}

}  // namespace

// Each test queues its answer first, then makes the blocking call on QtDialogs, and compares what
// the handler recorded once the call has returned. A function ending in _data supplies rows to the
// test of the same name, which runs once for each row with fresh dialogs and a fresh record.
class QtDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void a_message_has_the_programs_title_and_ok();
  void a_message_shows_line_breaks_and_file_text();
  void a_line_of_millions_of_characters_is_shown_by_its_ends();
  void yes_no_has_a_warning_icon_data();
  void yes_no_has_a_warning_icon();
  void yes_no_cancel_answers_data();
  void yes_no_cancel_answers();
  void a_question_about_an_entry_may_answer_the_rest_of_the_file_data();
  void a_question_about_an_entry_may_answer_the_rest_of_the_file();
  void three_button_questions_answer_by_mnemonic_data();
  void three_button_questions_answer_by_mnemonic();
  void the_file_dialog_opens_with_the_settings();
  void the_save_dialog_appends_the_default_extension();
  void a_cancelled_file_dialog_chooses_nothing();
};

void QtDialogsTest::a_message_has_the_programs_title_and_ok() {
  QtDialogs dialogs;
  SeenBox seen;
  AnswerNextBox(seen, QMessageBox::Ok);
  dialogs.Message("No engines found");
  QCOMPARE(seen.title, QStringLiteral("The Velk"));
  QCOMPARE(seen.text, QStringLiteral("No engines found"));
  QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void QtDialogsTest::a_message_shows_line_breaks_and_file_text() {
  QtDialogs dialogs;
  SeenBox seen;
  AnswerNextBox(seen, QMessageBox::Ok);
  // The text comes as single bytes, where E9 is é, and with the line ends of a file. A lone \r and
  // the pair \r\n each have to become one \n: a pair turned into two would show an empty line
  // before "or No".
  dialogs.Message("Load the Caf\xE9 book?\rClick Yes\r\nor No");
  QCOMPARE(seen.text, QStringLiteral(u"Load the Café book?\nClick Yes\nor No"));
}

void QtDialogsTest::a_line_of_millions_of_characters_is_shown_by_its_ends() {
  QtDialogs dialogs;
  SeenBox seen;
  AnswerNextBox(seen, QMessageBox::Cancel);
  // 17 << 20 is 17,825,792 letters, all on the first line of the question. The \r after the name
  // starts a second, short line, which shows that the shortening works line by line and not on the
  // text as a whole.
  const std::string name = "Long" + std::string(17 << 20, 'n') + "End";
  dialogs.AskSaveChanges("Save the changes to " + name + "?\rA short line stays whole.");
  const QStringList lines = seen.text.split(QLatin1Char('\n'));
  QCOMPARE(lines.size(), 2);
  // The limit counts the whole shortened line, with the beginning, the ellipsis and the end that
  // the next checks look for.
  QVERIFY2(lines[0].size() <= 2000, qPrintable(QString::number(lines[0].size())));
  QVERIFY(lines[0].startsWith(QStringLiteral("Save the changes to Longnnn")));
  QVERIFY(lines[0].endsWith(QStringLiteral(u"nnnEnd?")));
  QVERIFY(lines[0].contains(QChar(0x2026)));
  QCOMPARE(lines[1], QStringLiteral("A short line stays whole."));
}

void QtDialogsTest::yes_no_has_a_warning_icon_data() {
  QTest::addColumn<int>("button");
  QTest::addColumn<bool>("yes");
  // The buttons and answers travel through the table as int and are cast back in the test.
  QTest::newRow("Yes") << int(QMessageBox::Yes) << true;
  QTest::newRow("No") << int(QMessageBox::No) << false;
}

void QtDialogsTest::yes_no_has_a_warning_icon() {
  QFETCH(int, button);
  QFETCH(bool, yes);
  QtDialogs dialogs;
  SeenBox seen;
  AnswerNextBox(seen, static_cast<QMessageBox::StandardButton>(button));
  // The question is asked inside the comparison, which blocks until the queued handler has
  // clicked. Only then is the record filled, so the checks of the box come after this line.
  QCOMPARE(dialogs.AskYesNo("This will clear the current vehicle.  Continue?"), yes);
  QCOMPARE(seen.icon, QMessageBox::Warning);
  QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No);
  QCOMPARE(seen.title, QStringLiteral("The Velk"));
  QCOMPARE(seen.text, QStringLiteral("This will clear the current vehicle.  Continue?"));
}

void QtDialogsTest::yes_no_cancel_answers_data() {
  QTest::addColumn<int>("button");
  QTest::addColumn<int>("answer");
  QTest::newRow("Yes") << int(QMessageBox::Yes) << int(Answer::Yes);
  QTest::newRow("No") << int(QMessageBox::No) << int(Answer::No);
  QTest::newRow("Cancel") << int(QMessageBox::Cancel) << int(Answer::Cancel);
  // NoButton makes AnswerNextBox reject the box instead of clicking. A question closed without a
  // choice has to count as Cancel, never as No.
  QTest::newRow("closed otherwise") << int(QMessageBox::NoButton) << int(Answer::Cancel);
}

void QtDialogsTest::yes_no_cancel_answers() {
  QFETCH(int, button);
  QFETCH(int, answer);
  QtDialogs dialogs;
  SeenBox seen;
  AnswerNextBox(seen, static_cast<QMessageBox::StandardButton>(button));
  QCOMPARE(int(dialogs.AskYesNoCancel("Load the book?")), answer);
  QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  QCOMPARE(seen.title, QStringLiteral("The Velk"));
}

void QtDialogsTest::a_question_about_an_entry_may_answer_the_rest_of_the_file_data() {
  QTest::addColumn<int>("button");
  QTest::addColumn<bool>("check");
  QTest::addColumn<int>("answer");
  QTest::newRow("Yes") << int(QMessageBox::Yes) << false << int(Answer::Yes);
  QTest::newRow("No for the rest") << int(QMessageBox::No) << true << int(Answer::No);
  QTest::newRow("Cancel for the rest") << int(QMessageBox::Cancel) << true << int(Answer::Cancel);
  QTest::newRow("closed otherwise, for the rest")
      << int(QMessageBox::NoButton) << true << int(Answer::Cancel);
}

// The question keeps its text and buttons and gains a check box, clear at first.
void QtDialogsTest::a_question_about_an_entry_may_answer_the_rest_of_the_file() {
  QFETCH(int, button);
  QFETCH(bool, check);
  QFETCH(int, answer);
  QtDialogs dialogs;
  SeenBox seen;
  QString box_text;
  bool box_was_clear = false;
  // Queued ahead of AnswerNextBox's handler: this one reads and ticks the check box but leaves the
  // question open, and the second one records and answers it. The other way round, the box would
  // be closed before its check box was looked at.
  WhenShown<QMessageBox>([&, check](QMessageBox* box) {
    QCheckBox* same = box->checkBox();
    // Without a check box the two variables keep their starting values, so the checks below fail,
    // while the second handler can still close the question.
    if (!same) return;
    box_text = same->text();
    box_was_clear = !same->isChecked();
    // Clicked near its left edge, where the box is drawn.
    if (check) QTest::mouseClick(same, Qt::LeftButton, {}, QPoint(6, same->height() / 2));
  });
  AnswerNextBox(seen, static_cast<QMessageBox::StandardButton>(button));
  const velk::FileAnswer asked = dialogs.AskYesNoCancelForFile("Load the book?\rClick Yes");
  QCOMPARE(box_text, QStringLiteral("Do the same for the rest of this file"));
  QVERIFY(box_was_clear);
  QCOMPARE(int(asked.answer), answer);
  // The tick is reported apart from the answer and does not change it: the row "closed otherwise,
  // for the rest" expects Cancel together with true.
  QCOMPARE(asked.for_rest_of_file, check);
  QCOMPARE(seen.text, QStringLiteral("Load the book?\nClick Yes"));
  QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  // Unlike AskYesNo, this question carries no warning icon.
  QCOMPARE(seen.icon, QMessageBox::NoIcon);
  QCOMPARE(seen.title, QStringLiteral("The Velk"));
}

void QtDialogsTest::three_button_questions_answer_by_mnemonic_data() {
  QTest::addColumn<bool>("save_changes");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("answer");
  QTest::newRow("Yes") << false << int(Qt::Key_Y) << int(Answer::Yes);
  QTest::newRow("No") << false << int(Qt::Key_N) << int(Answer::No);
  QTest::newRow("Cancel") << false << int(Qt::Key_C) << int(Answer::Cancel);
  // The save question reports through the same Answer type: Save comes back as Yes and Discard as
  // No.
  QTest::newRow("Save") << true << int(Qt::Key_S) << int(Answer::Yes);
  QTest::newRow("Discard") << true << int(Qt::Key_D) << int(Answer::No);
  QTest::newRow("Cancel the save") << true << int(Qt::Key_C) << int(Answer::Cancel);
}

// Every button of a question of three has a letter of its own: Alt with it answers.
void QtDialogsTest::three_button_questions_answer_by_mnemonic() {
  QFETCH(bool, save_changes);
  QFETCH(int, key);
  QFETCH(int, answer);
  QtDialogs dialogs;
  QList<QKeySequence> keys;
  WhenShown<QMessageBox>([&keys, key](QMessageBox* box) {
    QAbstractButton* pressed = nullptr;
    for (QAbstractButton* button : box->buttons()) {
      keys.append(button->shortcut());
      // A button's shortcut comes from the letter marked in its label, so the row with Key_Y looks
      // for Alt+Y. The loop goes on after a match, because the checks at the end need the
      // shortcuts of all the buttons.
      if (button->shortcut() == QKeySequence(Qt::ALT | static_cast<Qt::Key>(key))) pressed = button;
    }
    if (pressed) {
      pressed->click();
    } else {
      // Rejecting gives Cancel, which is just what the two Cancel rows expect. The emptied list
      // makes the size check fail, so that a missing letter cannot pass as an answer.
      keys.clear();  // no button answers to the letter
      box->reject();
    }
  });
  const Answer given = save_changes ? dialogs.AskSaveChanges("Save the changes to Rover?")
                                    : dialogs.AskYesNoCancel("Load the book?");
  QCOMPARE(int(given), answer);
  QCOMPARE(keys.size(), 3);
  QCOMPARE(QSet<QKeySequence>(keys.begin(), keys.end()).size(), 3);
  // Three different shortcuts could still include one empty one, which the set counts like any
  // other.
  for (const QKeySequence& mnemonic : keys) QVERIFY(!mnemonic.isEmpty());
}

void QtDialogsTest::the_file_dialog_opens_with_the_settings() {
  velk::test::TestFolder folder;
  // The dialog is expected to accept existing files only, so the file it is given has to be there.
  folder.Write("buggy.vlk", "\"Velk v1.40\"\n");
  QtDialogs dialogs;
  FileDialogSettings settings;
  settings.save = false;
  settings.default_extension = ".vlk";
  settings.filter_index = 1;
  settings.flags = 2101252;
  // The name has no extension: its folder should become the dialog's directory, and "buggy" the
  // name in the edit field.
  settings.file_name = (folder.Path() / "buggy").string();

  QStringList filters;
  QString selected_filter, suffix, start_name;
  QDir directory;
  // Both modes start at values other than the expected ones, so that the checks cannot pass unless
  // the handler has read the dialog.
  QFileDialog::AcceptMode mode = QFileDialog::AcceptSave;
  QFileDialog::FileMode file_mode = QFileDialog::AnyFile;
  WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    filters = dialog->nameFilters();
    selected_filter = dialog->selectedNameFilter();
    suffix = dialog->defaultSuffix();
    directory = dialog->directory();
    mode = dialog->acceptMode();
    file_mode = dialog->fileMode();
    // The edit field is found by the object name it has in Qt's own file dialog, so this works
    // only when the dialog is not the platform's native one.
    start_name = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
    dialog->selectFile(QString::fromStdString((folder.Path() / "buggy.vlk").string()));
    // QFileDialog's accept() is protected, but as a slot it can be called by its name.
    QMetaObject::invokeMethod(dialog, "accept");
  });
  const auto chosen = dialogs.ChooseFile(settings);

  QCOMPARE(filters, (QStringList{"Velk Files (*.vlk)", "HTML Template (*.htm)", "All Files (*)"}));
  // The filter index counts from 1: index 1 selects the first filter here, and index 2 the HTML
  // one in the save test.
  QCOMPARE(selected_filter, QStringLiteral("Velk Files (*.vlk)"));
  // The setting is ".vlk" with its dot, while Qt keeps the suffix without it.
  QCOMPARE(suffix, QStringLiteral("vlk"));
  QCOMPARE(mode, QFileDialog::AcceptOpen);
  QCOMPARE(file_mode, QFileDialog::ExistingFile);
  // Canonical paths, so that a temporary folder reached through a link still compares equal.
  QCOMPARE(directory.canonicalPath(), QDir(QString::fromStdString(folder.Path().string())).canonicalPath());
  QCOMPARE(start_name, QStringLiteral("buggy"));
  QVERIFY(chosen.has_value());
  QCOMPARE(QFileInfo(QString::fromStdString(*chosen)).fileName(), QStringLiteral("buggy.vlk"));
}

void QtDialogsTest::the_save_dialog_appends_the_default_extension() {
  velk::test::TestFolder folder;
  QtDialogs dialogs;
  FileDialogSettings settings;
  settings.save = true;
  settings.default_extension = ".htm";
  settings.filter_index = 2;
  settings.flags = 2099206;
  settings.file_name = (folder.Path() / "page").string();

  QString selected_filter;
  // Starts false, so that only a dialog that was really looked at can make it true.
  bool confirms_overwrite = false;
  WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    selected_filter = dialog->selectedNameFilter();
    confirms_overwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
    QLineEdit* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    // Replaces the suggested "page" with a name without an extension. Accepting it has to give
    // "jet.htm" in the folder of the suggested file.
    name->setText(QStringLiteral("jet"));
    QMetaObject::invokeMethod(dialog, "accept");
  });
  const auto chosen = dialogs.ChooseFile(settings);

  QCOMPARE(selected_filter, QStringLiteral("HTML Template (*.htm)"));
  QVERIFY(confirms_overwrite);
  QVERIFY(chosen.has_value());
  QCOMPARE(QString::fromStdString(*chosen),
           QDir(QString::fromStdString(folder.Path().string())).filePath(QStringLiteral("jet.htm")));
}

void QtDialogsTest::a_cancelled_file_dialog_chooses_nothing() {
  QtDialogs dialogs;
  FileDialogSettings settings;
  settings.default_extension = ".vlk";
  settings.flags = 2101252;
  // Rejecting stands for Cancel or closing the dialog; the caller then gets an empty optional, not
  // an empty name.
  WhenShown<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
  QVERIFY(!dialogs.ChooseFile(settings).has_value());
}

QTEST_MAIN(QtDialogsTest)
#include "qt_dialogs_test.moc"

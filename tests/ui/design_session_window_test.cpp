// The real window with the design session around it: changes marked in the title, undo
// from the keyboard and the Edit menu, the question on closing, recent files, and a
// restart that finds the recovery file of a run that did not close.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QtTest>
#include <deque>
#include <map>
#include <filesystem>
#include <memory>

#include "support/test_folder.h"
#include "ui/comparison_dialog.h"
#include "ui/desktop_session.h"
#include "ui/recovery_location.h"
#include "ui/settings.h"
#include "workspace/design_apply.h"
#include "workspace/design_editor.h"
#include "workspace/value_fields.h"

namespace {

// The book "Shop", the only one in use.
constexpr const char* kMaster =
    "C,3,\"Buggy\",3,4,2,1,10,20,1,-1,1,\"driver + 1\",\"two doors\",1,\"N\",\"\",40\n"
    "E,\"Buggy\",\"Electric\",100,120,8,10,50,100,2,8.5,10,40,10\n"
    "M,1,\"Roll Cage\",1,1,0,\"Level\",\"Level < 3\",\"Body = Body + Level\"\n"
    "M,1,\"Winch\",1,1,0,\"\",\"\",\"Cost = Cost + 2\"\n";

// A process id above any the system gives out: the process of that id is not running.
constexpr long kEndedProcess = 2147483000;

// Each test drives the real window through this holder: the scripted dialogs answer in place of a
// user, the editor works on the design, and the session puts the window around both. Clicks and
// keys go in through the widgets, results are read back from the window, the editor or the files
// written, and questions and errors pile up in the dialogs' messages. Answers and file names must
// be set before the action that asks for them. Runs in one test share settings and the recovery
// folder, so ending one and building another acts as a restart.
class RunningDesktop {
 public:
  // The answers have to be in place before Start, because a recovery file found at start-up
  // already brings up the first question.
  explicit RunningDesktop(const velk::test::TestFolder& folder, std::deque<velk::Answer> answers = {}) {
    dialogs.answers = std::move(answers);
    logic = std::make_unique<velk::DesignEditor>(dialogs, folder.Path());
    desktop = std::make_unique<velk::ui::DesktopSession>(*logic, dialogs);
    desktop->Start();
    // Start-up runs once the event loop turns.
    QTest::qWait(50);
  }

  velk::ui::QtMainWindow& Window() { return desktop->Window(); }
  template <typename W>
  W* Widget(const char* name) {
    return desktop->Window().Binding().As<W>(name);
  }
  // Picks the entry in the list and then presses the button, as a user would, so the edit takes
  // the same path into the undo history. A failed check here ends this helper alone: the failure
  // is recorded, but the calling test runs on.
  void AddModification(const QString& name) {
    auto* list = Widget<QListWidget>("ModList");
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    // The click goes to the viewport because an item view takes its mouse events there, and
    // visualItemRect gives its rectangle in the viewport's coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
    QTest::mouseClick(Widget<QPushButton>("AddModButton"), Qt::LeftButton);
  }
  // Read from the editor's own field, not from the list widget, so a comparison with it tests the
  // design even where the widget might lag behind.
  QStringList Chosen() {
    QStringList rows;
    for (const std::string& row : logic->Field("Mods").rows) rows.append(QString::fromStdString(row));
    return rows;
  }

  // The order of these three matters. The editor is built on the dialogs and the session on both,
  // and members are destroyed in reverse, so the session goes first and the dialogs last.
  velk::ScriptedDialogs dialogs;
  std::unique_ptr<velk::DesignEditor> logic;
  std::unique_ptr<velk::ui::DesktopSession> desktop;
};

// A run that added a modification, raised its level and ended without closing: its
// recovery file stays behind, under the name of a process that is gone.
std::filesystem::path LeaveRecoveryFile(const velk::test::TestFolder& folder,
                                        const std::string& name = "design-" + std::to_string(kEndedProcess) +
                                                                  ".recovery") {
  RunningDesktop run(folder);
  run.AddModification(QStringLiteral("Roll Cage"));
  QTest::mouseClick(run.Widget<QPushButton>("LevelUp"), Qt::LeftButton);
  // Written at once, without waiting for the delay after which the session writes by itself.
  run.desktop->Session().WriteRecovery();
  // All runs of this test program live in one process and so share one own file name. Without the
  // rename, the next run would see the file as its own and not as one left by another run.
  const std::filesystem::path own = velk::ui::ThisProcessRecoveryFolder().OwnFile();
  const std::filesystem::path left_behind = own.parent_path() / name;
  // The rename comes while the run is still alive, so whatever the run does to its own file as it
  // ends no longer reaches this one. Both names are in the same folder, which is where the next
  // start looks.
  std::filesystem::rename(own, left_behind);
  return left_behind;
}

}  // namespace

class DesignSessionWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void a_change_marks_the_title_and_undo_takes_it_back();
  void a_name_of_millions_of_characters_is_shortened_in_the_title_alone();
  void a_seating_of_100000_characters_is_edited_and_saved_whole();
  void closing_with_changes_asks_and_cancel_keeps_the_window();
  void saving_lists_the_file_among_the_recent_ones();
  void a_restart_offers_the_design_of_a_run_that_did_not_close();
  // QtTest calls the function with the _data suffix first and then runs the test of the same name
  // once for each row it added.
  void a_run_with_the_same_process_id_is_offered_the_design_data();
  void a_run_with_the_same_process_id_is_offered_the_design();
  void a_recovery_file_that_cannot_be_written_is_told_once();
  void a_design_file_dropped_on_the_window_opens();
  void a_design_named_at_start_opens_and_a_missing_one_is_reported();
  void copying_the_design_as_text_puts_what_the_window_shows_on_the_clipboard();
  void a_variant_is_its_source_under_a_name_of_its_own_and_untitled();
  void the_comparison_marks_what_differs_and_follows_the_windows_edits();

 private:
  // Kept for the whole program: settings written by one test, such as the recent files, are still
  // there for the next. Checks on the recent files therefore look at the front entry and not at
  // the exact length of the list.
  std::unique_ptr<velk::test::TestFolder> home_;
  // Replaced before each test; holds the book and the design files that test writes.
  std::unique_ptr<velk::test::TestFolder> folder_;
};

// The settings and the recovery files go to folders of the test's own.
void DesignSessionWindowTest::initTestCase() {
  // Has to come before any window and before init, which deletes the recovery folder: the path it
  // deletes is taken from the place set here.
  home_ = std::make_unique<velk::test::TestFolder>();
  velk::test::UseSettingsAndStateBelow(*home_);
}

void DesignSessionWindowTest::init() {
  folder_ = std::make_unique<velk::test::TestFolder>();
  folder_->Write("Velk.dat", "B,\"Shop\"\n");
  folder_->Write("Shop.dat", kMaster);
  // Removes leftovers of the test before, which would otherwise raise a question at the next
  // start. remove_all accepts a path that does not exist, and also one that is a plain file, as
  // the test of the unwritable recovery file makes it.
  std::filesystem::remove_all(velk::ui::RecoveryFolderPath().toStdString());
}

void DesignSessionWindowTest::a_change_marks_the_title_and_undo_takes_it_back() {
  RunningDesktop w(*folder_);
  w.Window().show();
  QVERIFY(QTest::qWaitForWindowExposed(&w.Window()));
  // windowTitle returns the text with its [*] placeholder in place; Qt shows an asterisk there
  // only while the window counts as modified. The title string is thus the same before and after a
  // change, and the mark has to be checked through isWindowModified.
  QCOMPARE(w.Window().windowTitle(), QStringLiteral("Vehicle Name (untitled)[*] - The Velk"));
  QVERIFY(!w.Window().isWindowModified());

  w.AddModification(QStringLiteral("Roll Cage"));
  w.AddModification(QStringLiteral("Winch"));
  QVERIFY(w.Window().isWindowModified());
  auto* undo = w.Window().findChild<QAction*>(QStringLiteral("editUndo"));
  auto* redo = w.Window().findChild<QAction*>(QStringLiteral("editRedo"));
  QCOMPARE(undo->text(), QStringLiteral("&Undo add Winch"));
  QVERIFY(!redo->isEnabled());

  // The keys go to the window itself, so they have to arrive as the menu's shortcuts. The first
  // undo takes back Winch, the second Roll Cage.
  QTest::keyClick(&w.Window(), Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(w.Chosen(), QStringList{QStringLiteral("Roll Cage")});
  QCOMPARE(redo->text(), QStringLiteral("&Redo add Winch"));
  QTest::keyClick(&w.Window(), Qt::Key_Z, Qt::ControlModifier);
  QVERIFY(w.Chosen().isEmpty());
  // Two changes and two undos lead back to the starting design, so the mark goes away without a
  // save.
  QVERIFY(!w.Window().isWindowModified());
  QTest::keyClick(&w.Window(), Qt::Key_Y, Qt::ControlModifier);
  QCOMPARE(w.Chosen(), QStringList{QStringLiteral("Roll Cage")});
  // The list widget must follow the redo too, not just the editor's field.
  QCOMPARE(w.Widget<QListWidget>("Mods")->count(), 1);
  QVERIFY(w.dialogs.messages.empty());
}

// The window server refuses a title of many megabytes and closes the program's
// connection; the design keeps the whole name.
void DesignSessionWindowTest::a_name_of_millions_of_characters_is_shortened_in_the_title_alone() {
  RunningDesktop w(*folder_);
  // 17 << 20 is 17,825,792, so with "Long" and "End" the name has 17,825,799 characters. The
  // different ends let the checks below show that the title keeps both and leaves out the middle.
  const std::string name = "Long" + std::string(17 << 20, 'n') + "End";
  w.logic->Window().SetText(w.logic->Controls().VName, name);
  const QString title = w.Window().windowTitle();
  QVERIFY2(title.size() <= 200, qPrintable(QString::number(title.size())));
  QVERIFY(title.startsWith(QStringLiteral("Longnnn")));
  QVERIFY(title.endsWith(QStringLiteral(u"nnnEnd (untitled)[*] - The Velk")));
  // The shortening must stay in the title: the session still gives the full name, which is what a
  // save would use.
  QCOMPARE(w.desktop->Session().Name(), name);
}

// A line edit holds 32,767 characters unless told otherwise, and cuts a longer text at
// the first keystroke; the design would then save the cut text.
void DesignSessionWindowTest::a_seating_of_100000_characters_is_edited_and_saved_whole() {
  RunningDesktop w(*folder_);
  w.Window().show();
  w.Window().activateWindow();
  // Setting the focus and sending shortcuts need an active window, so the test waits for that and
  // not just for the window to appear.
  QVERIFY(QTest::qWaitForWindowActive(&w.Window()));
  const std::string seating(100000, 's');
  w.logic->Window().SetText(w.logic->Controls().Seating, seating);
  auto* field = w.Widget<QLineEdit>("Seating");
  field->setFocus();
  // End, Backspace and X replace the last character: 100,000 less one plus one is 100,000 again. A
  // field that cut its text at the first key would give a much smaller size here.
  QTest::keyClick(field, Qt::Key_End);
  QTest::keyClick(field, Qt::Key_Backspace);
  QTest::keyClicks(field, QStringLiteral("X"));
  const std::string edited = seating.substr(0, seating.size() - 1) + "X";
  QCOMPARE(w.logic->Controls().Seating.text.size(), edited.size());

  // The scripted dialog hands out this path when Ctrl+Shift+S asks for a file name.
  w.dialogs.files = {(folder_->Path() / "seats.vlk").string()};
  QTest::keyClick(&w.Window(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  QVERIFY(!w.Window().isWindowModified());
  // The quotes on both sides make the search fail on a text that was cut or lengthened, not merely
  // on one that lacks the edited end.
  QVERIFY(folder_->Read("seats.vlk").find('"' + edited + '"') != std::string::npos);
}

void DesignSessionWindowTest::closing_with_changes_asks_and_cancel_keeps_the_window() {
  RunningDesktop w(*folder_);
  w.Window().show();
  QVERIFY(QTest::qWaitForWindowExposed(&w.Window()));
  w.AddModification(QStringLiteral("Winch"));
  // Waits past the delay of the automatic writing, with 200 ms to spare, so the recovery file
  // exists before the question is asked.
  QTest::qWait(velk::ui::DesktopSession::kRecoveryDelayMs + 200);
  const std::filesystem::path own = velk::ui::ThisProcessRecoveryFolder().OwnFile();
  QVERIFY(std::filesystem::exists(own));

  w.dialogs.answers = {velk::Answer::Cancel};
  // close returns false when the window refuses the close event, which is how Cancel reaches the
  // caller.
  QVERIFY(!w.Window().close());
  QVERIFY(w.Window().isVisible());
  QCOMPARE(w.dialogs.messages.back(), std::string("Save the changes to Vehicle Name?"));
  // After Cancel the changes are still unsaved, so their recovery file has to stay.
  QVERIFY(std::filesystem::exists(own));

  w.dialogs.answers = {velk::Answer::No};
  QVERIFY(w.Window().close());
  QVERIFY(!w.Window().isVisible());
  // Answering No gives the changes up. A file left now would make the next start offer a design
  // the user has just thrown away.
  QVERIFY(!std::filesystem::exists(own));
}

void DesignSessionWindowTest::saving_lists_the_file_among_the_recent_ones() {
  {
    // This block ends the first run before the second starts, so the second can know the file from
    // the stored settings alone.
    RunningDesktop w(*folder_);
    w.Window().show();
    w.Window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.Window()));
    w.AddModification(QStringLiteral("Winch"));
    const std::string saved = (folder_->Path() / "buggy.vlk").string();
    w.dialogs.files = {saved};
    QTest::keyClick(&w.Window(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!w.Window().isWindowModified());
    QCOMPARE(w.Window().windowTitle(), QStringLiteral("Vehicle Name (buggy.vlk)[*] - The Velk"));
    QCOMPARE(velk::ui::Settings().RecentFiles().front(), QString::fromStdString(saved));
    QCOMPARE(velk::ui::Settings().LastFolder(), QString::fromStdString(folder_->Path().string()));
    w.dialogs.answers = {velk::Answer::No};
    QVERIFY(w.Window().close());
  }
  RunningDesktop again(*folder_);
  auto* recent = again.Window().findChild<QMenu*>(QStringLiteral("fileOpenRecent"));
  QVERIFY(recent);
  // Stands in for opening the menu, which is never shown here; the entries are read right after
  // the signal.
  emit recent->aboutToShow();
  QVERIFY(recent->actions().size() >= 1);
  QVERIFY(recent->actions().front()->text().endsWith(QStringLiteral("buggy.vlk")));
  recent->actions().front()->trigger();
  QCOMPARE(again.Chosen(), QStringList{QStringLiteral("Winch")});
  QVERIFY(!again.Window().isWindowModified());

  // The file goes but its entry stays in the list until it is chosen. Choosing it then gives one
  // message and takes the path out of the settings.
  std::filesystem::remove(folder_->Path() / "buggy.vlk");
  // Emptied so that the count below covers the missing file alone.
  again.dialogs.messages.clear();
  emit recent->aboutToShow();
  recent->actions().front()->trigger();
  QCOMPARE(again.dialogs.messages.size(), size_t(1));
  QVERIFY(again.dialogs.messages.front().find("no longer exists") != std::string::npos);
  QVERIFY(!velk::ui::Settings().RecentFiles().contains(
      QString::fromStdString((folder_->Path() / "buggy.vlk").string())));
}

void DesignSessionWindowTest::a_restart_offers_the_design_of_a_run_that_did_not_close() {
  const std::filesystem::path left_behind = LeaveRecoveryFile(*folder_);
  {
    // No is the answer to the restore question. It must leave an empty design and no recovery file
    // at all, neither the old one nor one of this run.
    RunningDesktop discarded(*folder_, {velk::Answer::No});
    QCOMPARE(discarded.dialogs.messages.size(), size_t(1));
    QVERIFY(discarded.dialogs.messages.front().starts_with(
        "The Velk did not close normally. Restore the design Vehicle Name from "));
    QVERIFY(discarded.Chosen().isEmpty());
    QVERIFY(!std::filesystem::exists(left_behind));
    QVERIFY(!std::filesystem::exists(velk::ui::ThisProcessRecoveryFolder().OwnFile()));
  }
  // LeaveRecoveryFile starts a run without any scripted answer, so the first file must be gone by
  // now; the block above has checked that.
  LeaveRecoveryFile(*folder_);
  RunningDesktop restored(*folder_, {velk::Answer::Yes});
  QCOMPARE(restored.Chosen(), QStringList{QStringLiteral("Roll Cage")});
  // Roll Cage starts at level 0 and was raised once before the file was written, so a restored
  // level of 1 shows that more than the modification's name came back.
  QCOMPARE(restored.logic->Field("Level").text, std::string("1"));
  // The restored design is in no file the user chose, so it counts as unsaved. It is also where
  // the history begins: undo must not lead back to the empty design from before the restore.
  QVERIFY(restored.Window().isWindowModified());
  QVERIFY(!restored.desktop->Session().History().CanUndo());
}

// Inside a container every run may have the same process id: the file of the run
// before, which had it too, is that run's, not this one's.
void DesignSessionWindowTest::a_run_with_the_same_process_id_is_offered_the_design_data() {
  QTest::addColumn<QString>("name");
  // The id of the running process, not the ended one used elsewhere: with id 4711 the first row's
  // file is design-4711.recovery. A start that judged by the process id alone would take the file
  // for its own and offer nothing.
  const QString id = QString::number(QCoreApplication::applicationPid());
  QTest::newRow("as earlier versions named it") << QStringLiteral("design-%1.recovery").arg(id);
  QTest::newRow("started in another boot")
      << QStringLiteral("design-%1-12-%2.recovery").arg(id, QString(32, '0'));
}

void DesignSessionWindowTest::a_run_with_the_same_process_id_is_offered_the_design() {
  QFETCH(QString, name);
  const std::filesystem::path left_behind = LeaveRecoveryFile(*folder_, name.toStdString());
  RunningDesktop restored(*folder_, {velk::Answer::Yes});
  QCOMPARE(restored.Chosen(), QStringList{QStringLiteral("Roll Cage")});
  // The old file is gone and this run's own exists, so the restored design has moved under the new
  // run's name and would survive another abrupt end.
  QVERIFY(!std::filesystem::exists(left_behind));
  QVERIFY(std::filesystem::exists(velk::ui::ThisProcessRecoveryFolder().OwnFile()));
}

void DesignSessionWindowTest::a_recovery_file_that_cannot_be_written_is_told_once() {
  const std::filesystem::path state = velk::ui::RecoveryFolderPath().toStdString();
  // A new home folder may not hold the parent folders yet, and writing the plain file below needs
  // them.
  std::filesystem::create_directories(state.parent_path());
  // A plain file at the folder's path makes each attempt to write a recovery file fail, whatever
  // rights the user running the test has.
  home_->WriteRaw(std::filesystem::relative(state, home_->Path()).string(), "a file where the folder goes");
  RunningDesktop w(*folder_, {velk::Answer::No});
  w.AddModification(QStringLiteral("Winch"));
  QTest::qWait(velk::ui::DesktopSession::kRecoveryDelayMs + 200);
  // A second change and a second wait cause a second attempt. It fails like the first but must not
  // add a message.
  w.AddModification(QStringLiteral("Roll Cage"));
  QTest::qWait(velk::ui::DesktopSession::kRecoveryDelayMs + 200);
  QCOMPARE(w.dialogs.messages.size(), size_t(1));
  QVERIFY(w.dialogs.messages.front().starts_with("Crash recovery is off: "));
  // Editing goes on while recovery is off. Roll Cage comes first in the list although it was added
  // last.
  QCOMPARE(w.Chosen(), (QStringList{QStringLiteral("Roll Cage"), QStringLiteral("Winch")}));
  auto* notice = w.Window().findChild<QLabel*>(QStringLiteral("recoveryNotice"));
  QVERIFY(notice);
  QCOMPARE(notice->text(), QStringLiteral("Crash recovery is off"));
  // The window is never shown in this test, so isVisible would be false for any label. isHidden
  // tells whether the label itself was hidden.
  QVERIFY(!notice->isHidden());

  // With the plain file out of the way the folder can be made, so the next write succeeds. That
  // takes the notice down without another message.
  std::filesystem::remove(state);
  w.desktop->Session().WriteRecovery();
  QVERIFY(notice->isHidden());
  QVERIFY(std::filesystem::exists(velk::ui::ThisProcessRecoveryFolder().OwnFile()));
  QCOMPARE(w.dialogs.messages.size(), size_t(1));
}

void DesignSessionWindowTest::a_design_file_dropped_on_the_window_opens() {
  const std::filesystem::path design = folder_->Path() / "dropped.vlk";
  folder_->Write("dropped.vlk",
                 "\"Velk v1.40\"\n\"Dropped\"\n\"Shop\",\"Buggy\"\n\"Shop\",\"Electric\"\n\"\"\n\"\"\n0,0,0,0,0\n"
                 "\"Shop\",2,\"Roll Cage\"\n");
  // No is for the question about the Winch added next: the drop replaces a changed design, so it
  // has to ask first.
  RunningDesktop w(*folder_, {velk::Answer::No});
  w.AddModification(QStringLiteral("Winch"));
  // The drag events keep a pointer to this data and do not own it, so it has to outlive both of
  // them.
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(design.string()))});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w.Window(), &enter);
  // In a real drag Qt delivers no drop to a widget that refused the enter event, so the acceptance
  // is checked before the drop is sent.
  QVERIFY(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w.Window(), &drop);
  // The comparison is repeated until it holds or times out, so the test does not depend on the
  // file being open by the time the drop event returns.
  QTRY_COMPARE(w.Chosen(), QStringList{QStringLiteral("Roll Cage")});
  QCOMPARE(w.dialogs.messages, std::vector<std::string>{"Save the changes to Vehicle Name?"});
  QCOMPARE(w.Window().windowTitle(), QStringLiteral("Dropped (dropped.vlk)[*] - The Velk"));
}

void DesignSessionWindowTest::a_design_named_at_start_opens_and_a_missing_one_is_reported() {
  folder_->Write("named.vlk",
                 "\"Velk v1.40\"\n\"Named\"\n\"Shop\",\"Buggy\"\n\"Shop\",\"Electric\"\n\"\"\n\"\"\n0,0,0,0,0\n");
  {
    // Built by hand because RunningDesktop starts without a file name. The block gives the second
    // start dialogs of its own, so the messages of the two cannot mix.
    velk::ScriptedDialogs dialogs;
    velk::DesignEditor logic(dialogs, folder_->Path());
    velk::ui::DesktopSession desktop(logic, dialogs);
    desktop.Start(QString::fromStdString((folder_->Path() / "named.vlk").string()));
    QTRY_COMPARE(logic.Field("VName").text, std::string("Named"));
    QVERIFY(!desktop.Window().isWindowModified());
    QVERIFY(dialogs.messages.empty());
  }
  const std::string missing = (folder_->Path() / "missing.vlk").string();
  velk::ScriptedDialogs dialogs;
  velk::DesignEditor logic(dialogs, folder_->Path());
  velk::ui::DesktopSession desktop(logic, dialogs);
  desktop.Start(QString::fromStdString(missing));
  QTRY_VERIFY(!dialogs.messages.empty());
  QCOMPARE(dialogs.messages, std::vector<std::string>{missing + " cannot be opened."});
  // A start with a missing file still leaves a usable window with the default design.
  QCOMPARE(logic.Field("VName").text, std::string("Vehicle Name"));
}

// From a text field, where Ctrl+Shift+C is the menu's: the level still being typed is
// the one copied, and the name's single-byte text reads as the window shows it.
void DesignSessionWindowTest::copying_the_design_as_text_puts_what_the_window_shows_on_the_clipboard() {
  RunningDesktop w(*folder_);
  w.Window().show();
  w.Window().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&w.Window()));
  // A lone E9 byte is not valid UTF-8, so the name has to be read as Windows-1252 and reach the
  // clipboard as é, not as a raw byte or a replacement character.
  w.logic->Window().SetText(w.logic->Field("VName"), "Caf\xe9 Racer");  // Windows-1252
  w.AddModification(QStringLiteral("Winch"));
  w.AddModification(QStringLiteral("Roll Cage"));  // selected, its level in the field
  // A known text, so that a copy that did nothing cannot pass on what the clipboard held before.
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));

  auto* level = w.Widget<QLineEdit>("Level");
  QTest::mouseClick(level, Qt::LeftButton);
  // With the old level selected, typing 2 replaces it. Neither Return nor a change of focus
  // follows, so the shortcut arrives while the entry is still unfinished.
  level->selectAll();
  QTest::keyClicks(level, "2");
  QTest::keyClick(level, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);

  const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
  QCOMPARE(lines.value(0), QStringLiteral("Caf\u00e9 Racer"));
  QCOMPARE(lines.value(1), QStringLiteral("Chassis Buggy (book Shop); engine Electric (book Shop)"));
  // Body 4 includes the 2 that Roll Cage's formula, Body = Body + Level, adds at level 2. The
  // values copied are thus computed from the typed level too, not just the line that names it.
  QCOMPARE(lines.value(2), QStringLiteral("Body 4; Armour 1; Handling 3; Off-road 4"));
  QVERIFY2(lines.contains(QStringLiteral("- Roll Cage (Level 2)")), qPrintable(lines.join(QLatin1Char('|'))));
  QVERIFY(lines.contains(QStringLiteral("- Winch")));
  QCOMPARE(w.Window().statusBar()->currentMessage(), QStringLiteral("Design copied as text"));
  // The typed level has gone into the design itself and not merely into the copied text.
  QCOMPARE(w.logic->LevelOf(**w.logic->ChosenMods.Find("Roll Cage")), 2);
  QVERIFY(w.dialogs.messages.empty());
}

// The source's file stays as it was saved: the variant's Save asks for a file of its own.
void DesignSessionWindowTest::a_variant_is_its_source_under_a_name_of_its_own_and_untitled() {
  RunningDesktop w(*folder_);
  w.logic->Window().SetText(w.logic->Field("VName"), "Nightrunner");
  w.AddModification(QStringLiteral("Roll Cage"));
  QTest::mouseClick(w.Widget<QPushButton>("LevelUp"), Qt::LeftButton);
  w.AddModification(QStringLiteral("Winch"));
  const std::filesystem::path source_file = folder_->Path() / "nightrunner.vlk";
  w.dialogs.files = {source_file.string()};
  QVERIFY(w.desktop->Session().SaveAs());
  // A snapshot of the whole design. Comparing against it later covers the parts that no field of
  // the window shows at that moment.
  const velk::Design source = velk::Capture(*w.logic);
  const std::string saved = folder_->Read("nightrunner.vlk");
  auto* duplicate = w.Window().findChild<QAction*>(QStringLiteral("fileDuplicateVariant"));
  QVERIFY(duplicate && duplicate->isEnabled());

  duplicate->trigger();
  velk::Design variant = velk::Capture(*w.logic);
  QCOMPARE(QString::fromStdString(variant.name), QStringLiteral("Nightrunner (2)"));
  // With the source's name put in, the two designs must be equal, so the name is the one thing the
  // variant changes.
  variant.name = source.name;
  QVERIFY(variant == source);
  // The empty file name is what makes Save ask further down; if the variant kept the source's
  // path, Save would write over the source.
  QVERIFY(w.desktop->Session().File().empty());
  QCOMPARE(w.Window().windowTitle(), QStringLiteral("Nightrunner (2) (untitled)[*] - The Velk"));
  QVERIFY(w.Window().isWindowModified());

  // One step: undo gives the design back its source's name.
  auto trigger = [&w](const char* name) { w.Window().findChild<QAction*>(QString::fromLatin1(name))->trigger(); };
  trigger("editUndo");
  QVERIFY(velk::Capture(*w.logic) == source);
  trigger("editRedo");
  // Duplicating "Nightrunner (2)" counts the number up to 3 and does not append a second one, as
  // in "Nightrunner (2) (2)".
  duplicate->trigger();
  QCOMPARE(QString::fromStdString(velk::Capture(*w.logic).name), QStringLiteral("Nightrunner (3)"));

  // Counted before the save, so the check shows that this save asked exactly once, whatever was
  // asked earlier.
  const std::size_t asked = w.dialogs.file_requests.size();
  w.dialogs.files = {(folder_->Path() / "nightrunner-3.vlk").string()};
  trigger("fileSaveToFile");
  QCOMPARE(w.dialogs.file_requests.size(), asked + 1);
  QVERIFY(w.dialogs.file_requests.back().save);
  // The source's file still holds the same text as right after its own save.
  QCOMPARE(folder_->Read("nightrunner.vlk"), saved);
  QCOMPARE(w.Window().windowTitle(), QStringLiteral("Nightrunner (3) (nightrunner-3.vlk)[*] - The Velk"));
}

namespace {

// The comparison as the table shows it: the captions of the value rows, marked and not,
// and each modification's cells, which only some designs have.
struct ShownComparison {
  QStringList marked;
  QStringList unmarked;
  // Keyed by caption, so the order of the modification rows plays no part, while the two lists
  // above keep the table's order and are compared in it.
  std::map<QString, QStringList> mods;
};

// Walks the rows once from the top. Column 0 holds the mark, column 1 the caption, and the designs
// follow from kDesignsFrom. The value rows must come before the modifications, since the first row
// without a caption switches the reading over for good.
ShownComparison ReadComparison(const QTableWidget& table) {
  ShownComparison shown;
  bool in_mods = false;
  for (int row = 0; row < table.rowCount(); ++row) {
    const QTableWidgetItem* caption = table.item(row, 1);
    if (!caption) {
      in_mods = true;  // the heading of the modifications
      continue;
    }
    if (in_mods) {
      QStringList cells;
      // One cell for each design in column order, so {"1", "-"} means level 1 in the first design
      // and not present in the second.
      for (int column = velk::ui::ComparisonDialog::kDesignsFrom; column < table.columnCount(); ++column) {
        cells.append(table.item(row, column)->text());
      }
      shown.mods[caption->text()] = cells;
    } else {
      const bool marked = table.item(row, 0)->text() == QChar(velk::ui::ComparisonDialog::kDiffers);
      (marked ? shown.marked : shown.unmarked).append(caption->text());
    }
  }
  return shown;
}

}  // namespace

// The saved design is read from its file; the values that differ are found here from the
// window's own fields before and after the change.
void DesignSessionWindowTest::the_comparison_marks_what_differs_and_follows_the_windows_edits() {
  RunningDesktop w(*folder_);
  w.AddModification(QStringLiteral("Winch"));
  const std::string saved = (folder_->Path() / "winch.vlk").string();
  w.dialogs.files = {saved};
  QVERIFY(w.desktop->Session().SaveAs());
  // Takes the values in the order of kShownFields, so two lists taken at different times can be
  // compared index by index.
  auto shown_values = [&w] {
    QStringList values;
    for (const velk::ShownField& field : velk::kShownFields) {
      values.append(QString::fromStdString(w.logic->Field(field.name).text));
    }
    return values;
  };
  const QStringList saved_values = shown_values();
  w.AddModification(QStringLiteral("Roll Cage"));
  QTest::mouseClick(w.Widget<QPushButton>("LevelUp"), Qt::LeftButton);
  const QStringList edited_values = shown_values();
  QStringList differing;
  // The table shows these two rows ahead of the shown fields. Nothing in this test changes chassis
  // or engine, so both belong to the rows without a mark.
  QStringList same{QStringLiteral("Chassis"), QStringLiteral("Engine")};
  QStringList every = same;
  for (std::size_t i = 0; i < std::size(velk::kShownFields); ++i) {
    // The caption is passed with its length, so nothing relies on a terminating zero after it.
    const QString caption = QString::fromLatin1(velk::kShownFields[i].caption.data(),
                                                static_cast<qsizetype>(velk::kShownFields[i].caption.size()));
    (saved_values[i] == edited_values[i] ? same : differing).append(caption);
    every.append(caption);
  }
  // Guards the test itself: if the edits changed no shown value, the check of the marks would pass
  // without having tested one.
  QVERIFY(!differing.isEmpty());

  // One list for one request: the dialog that picks several files gets a single path, which gives
  // the table one column beside the window's.
  w.dialogs.file_lists = {{saved}};
  w.Window().findChild<QAction*>(QStringLiteral("viewCompare"))->trigger();
  QCOMPARE(QString::fromStdString(w.dialogs.file_requests.back().title), QStringLiteral("Choose Designs to Compare"));
  auto* table = w.Window().findChild<QTableWidget*>(QStringLiteral("comparisonTable"));
  QVERIFY(table);
  QCOMPARE(table->horizontalHeaderItem(2)->text(), QStringLiteral("Vehicle Name (this window)"));
  QCOMPARE(table->horizontalHeaderItem(3)->text(), QStringLiteral("winch.vlk"));
  ShownComparison shown = ReadComparison(*table);
  QCOMPARE(shown.marked, differing);
  QCOMPARE(shown.unmarked, same);
  // The window has Roll Cage at level 1 and the file lacks it. Winch is the same in both designs,
  // so it gets no row.
  QCOMPARE(shown.mods, (std::map<QString, QStringList>{{QStringLiteral("Roll Cage"), {"1", "-"}}}));

  // The level undone, the values are the saved design's again; the modification undone,
  // nothing differs.
  auto trigger = [&w](const char* name) { w.Window().findChild<QAction*>(QString::fromLatin1(name))->trigger(); };
  // This takes back the level step alone. Roll Cage stays at level 0, where its formula adds
  // nothing, so no value is marked while its row remains. The table stays open and must follow
  // without being opened again.
  trigger("editUndo");
  shown = ReadComparison(*table);
  QCOMPARE(shown.marked, QStringList());
  QCOMPARE(shown.unmarked, every);
  QCOMPARE(shown.mods, (std::map<QString, QStringList>{{QStringLiteral("Roll Cage"), {"0", "-"}}}));
  trigger("editUndo");
  QVERIFY(ReadComparison(*table).mods.empty());
  trigger("editRedo");
  trigger("editRedo");
  QCOMPARE(ReadComparison(*table).marked, differing);
}

// The test class is declared in this source file and not in a header, so its generated meta-object
// code has to be included after it.
QTEST_MAIN(DesignSessionWindowTest)
#include "design_session_window_test.moc"

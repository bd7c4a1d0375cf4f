// The Catalogue Problems panel: the checker's findings of each loading, newest first, in
// the window with their count in the status bar; a finding's place copied and opened in
// the user's editor, whose command never lets a book's path change what runs.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "support/test_folder.h"
#include "ui/catalogue_problems_panel.h"
#include "ui/desktop_session.h"
#include "ui/editor_command.h"
#include "workspace/catalogue_check.h"
#include "workspace/design_editor.h"

namespace {

// Each test drives either a panel on its own or a whole desktop on a copy of the books, waits in
// the event loop until Checking() is false, and then reads the tree. Expected rows come from
// calling CheckCatalogue on the same books, so they follow the checker instead of a list kept
// here. Check() returns before its result is in, which is why nearly every look at the tree
// follows a timed wait. The editor tests need no panel: they turn a command and a path into a
// program with arguments, and one of them starts a real script.
const std::filesystem::path kKinds = std::filesystem::path(VELK_FIXTURES) / "check-kinds";

// The rows of one loading's entry as "WHERE|SEVERITY|REASON".
QStringList Rows(const QTreeWidgetItem* entry) {
  QStringList rows;
  // A null entry, which topLevelItem() gives for an index out of range, yields an empty list, so a
  // comparison with real findings fails instead of crashing.
  for (int i = 0; entry && i < entry->childCount(); ++i) {
    const QTreeWidgetItem* row = entry->child(i);
    rows.append(row->text(0) + QLatin1Char('|') + row->text(1) + QLatin1Char('|') + row->text(2));
  }
  return rows;
}

// Joins the findings in the form Rows() gives and in the checker's order, so comparing the two
// lists also tests the order of the rows.
QStringList Expected(const std::vector<velk::Finding>& findings) {
  QStringList rows;
  for (const velk::Finding& finding : findings) {
    rows.append(velk::ui::LocationText(finding) + QLatin1Char('|') +
                QString::fromUtf8(velk::SeverityName(finding.severity)) + QLatin1Char('|') +
                QString::fromStdString(finding.reason));
  }
  return rows;
}

// The program started on a copy of the check-kinds books.
struct KindsDesktop {
  KindsDesktop() {
    // The members are already built when this runs, so logic was given a folder still empty; the
    // books must be in it before Start().
    for (const auto& book : std::filesystem::directory_iterator(kKinds))
      std::filesystem::copy_file(book.path(), folder.Path() / book.path().filename());
    desktop.Start();
  }

  // The order of declaration matters: logic takes the folder's path and the dialogs, and desktop
  // takes logic. Destruction runs the other way, so the desktop goes first and the folder last.
  velk::test::TestFolder folder;
  velk::ScriptedDialogs dialogs;
  velk::DesignEditor logic{dialogs, folder.Path()};
  velk::ui::DesktopSession desktop{logic, dialogs};
};

}  // namespace

class CatalogueProblemsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void the_check_kinds_findings_reach_the_panel_newest_loading_first();
  void the_window_counts_the_errors_and_view_shows_the_panel();
  void only_a_catalogue_read_again_adds_a_loading();
  void the_row_under_the_pointer_stays_while_a_loading_comes();
  void copy_location_gives_the_book_line_and_column();
  void the_editor_command_takes_the_path_whole_data();
  void the_editor_command_takes_the_path_whole();
  void a_file_name_that_is_no_utf8_reaches_the_editor_as_its_bytes();
  void a_started_editor_gets_the_path_as_one_argument();

 private:
  // Held by the test object, so that the folder lasts through every test and not just through
  // initTestCase().
  std::unique_ptr<velk::test::TestFolder> home_;
};

void CatalogueProblemsTest::initTestCase() {
  home_ = std::make_unique<velk::test::TestFolder>();
  velk::test::UseSettingsAndStateBelow(*home_);
}

void CatalogueProblemsTest::the_check_kinds_findings_reach_the_panel_newest_loading_first() {
  velk::ui::CatalogueProblemsPanel panel;
  // The spy is connected before Check(), or an early signal could be missed.
  QSignalSpy counted(&panel, &velk::ui::CatalogueProblemsPanel::ErrorsCounted);
  panel.Check(kKinds);
  QTRY_VERIFY_WITH_TIMEOUT(!panel.Checking(), 10000);
  const std::vector<velk::Finding> kinds = velk::CheckCatalogue(kKinds);
  // A fixed count, so that an empty or missing fixture folder cannot pass by comparing two empty
  // lists.
  QCOMPARE(kinds.size(), std::size_t(6));
  QCOMPARE(Rows(panel.Tree()->topLevelItem(0)), Expected(kinds));
  // Rows and expectation share the checker's wording, so the comparison above can't notice a lost
  // suggestion; this pins one text.
  QVERIFY(Rows(panel.Tree()->topLevelItem(0)).join('\n').contains(QStringLiteral("did you mean 'Armour'?")));
  // One loading reports its count once, not once for each finding.
  QCOMPARE(counted.size(), 1);
  const int errors = static_cast<int>(
      std::count_if(kinds.begin(), kinds.end(), [](const velk::Finding& f) { return f.severity == velk::Severity::Error; }));
  QCOMPARE(counted.front().front().toInt(), errors);
  QCOMPARE(panel.NewestErrors(), errors);

  // A later loading of a sound catalogue stands above, and the count follows it.
  velk::test::TestFolder sound;
  sound.Write("Velk.dat",
              "C,1,\"Runner\",3,4,2,1,10,20,1,-1,1,\"driver\",\"door\",1,\"N\",\"\",40\n"
              "E,\"Runner\",\"Petrol\",100,120,8,10,50,100,2,8.5,10,40,10\n"
              "M,1,\"Rounder\",1,1,1,\"Level\",\"Level < 3\",\"Cost = Cost + 1\"\n");
  panel.Check(sound.Path());
  QTRY_VERIFY_WITH_TIMEOUT(!panel.Checking(), 10000);
  // The count is checked before the empty rows below, because Rows() would also be empty for an
  // entry that does not exist.
  QCOMPARE(panel.Tree()->topLevelItemCount(), 2);
  QVERIFY(Rows(panel.Tree()->topLevelItem(0)).isEmpty());
  QCOMPARE(Rows(panel.Tree()->topLevelItem(1)), Expected(kinds));
  QCOMPARE(panel.NewestErrors(), 0);
  QVERIFY(panel.Tree()->topLevelItem(0)->text(0).contains(QStringLiteral("0 errors")));

  // Only so many loadings are kept.
  for (int i = 0; i < velk::ui::CatalogueProblemsPanel::kLoadsKept + 2; ++i) panel.Check(sound.Path());
  // The loop asks again without waiting for the check before. With the two entries already there,
  // kLoadsKept + 4 would stand in the tree if none were dropped.
  QTRY_VERIFY_WITH_TIMEOUT(!panel.Checking(), 20000);
  QCOMPARE(panel.Tree()->topLevelItemCount(), velk::ui::CatalogueProblemsPanel::kLoadsKept);
}

void CatalogueProblemsTest::the_window_counts_the_errors_and_view_shows_the_panel() {
  KindsDesktop started;
  velk::ui::DesktopSession& desktop = started.desktop;
  auto* errors = desktop.Window().findChild<QPushButton*>(QStringLiteral("catalogueErrors"));
  QVERIFY(errors);
  // Both conditions are needed: Checking() alone is also false before a first check has begun.
  QTRY_VERIFY_WITH_TIMEOUT(!desktop.Problems().Checking() && desktop.Problems().Tree()->topLevelItemCount() == 1,
                           10000);
  QCOMPARE(errors->text(), QStringLiteral("%1 catalogue errors").arg(desktop.Problems().NewestErrors()));
  // More than one error, so the plural wording compared above is the fitting one.
  QVERIFY(desktop.Problems().NewestErrors() > 1);
  // isHidden() asks about the widget's own state; isVisible() would also depend on its window
  // being shown.
  QVERIFY(!errors->isHidden());
  QCOMPARE(desktop.Problems().Tree()->topLevelItem(0)->childCount(), 6);

  auto* view = desktop.Window().menuBar()->findChild<QMenu*>(QStringLiteral("menuView"));
  QAction* show = desktop.Window().findChild<QAction*>(QStringLiteral("viewCatalogueProblems"));
  QVERIFY(show && view->actions().contains(show));
  QCOMPARE(show->text(), QStringLiteral("Catalogue &Problems"));
  QVERIFY(desktop.Problems().isHidden());
  show->trigger();
  QVERIFY(!desktop.Problems().isHidden());
}

void CatalogueProblemsTest::only_a_catalogue_read_again_adds_a_loading() {
  KindsDesktop started;
  velk::ui::DesktopSession& desktop = started.desktop;
  velk::ScriptedDialogs& dialogs = started.dialogs;
  QTRY_VERIFY_WITH_TIMEOUT(!desktop.Problems().Checking() && desktop.Problems().Tree()->topLevelItemCount() == 1,
                           10000);
  QAction* manage = desktop.Window().findChild<QAction*>(QStringLiteral("booksManage"));
  QVERIFY(manage);

  dialogs.answers = {velk::Answer::No};  // "This will clear the current vehicle.  Continue?"
  manage->trigger();
  // An empty queue proves that the question was asked and took the answer; without this, a menu
  // entry that did nothing would pass the checks below.
  QVERIFY(dialogs.answers.empty());
  QVERIFY(!desktop.Problems().Checking());
  QCOMPARE(desktop.Problems().Tree()->topLevelItemCount(), 1);

  dialogs.answers = {velk::Answer::Yes};
  manage->trigger();
  QVERIFY(dialogs.answers.empty());
  QTRY_VERIFY_WITH_TIMEOUT(!desktop.Problems().Checking() && desktop.Problems().Tree()->topLevelItemCount() == 2,
                           10000);
}

// A double-click is two clicks apart in time: a loading that comes between them must not
// move the finding the user aims at, or another line opens. With the pointer gone from the
// rows, the newest loading is shown.
void CatalogueProblemsTest::the_row_under_the_pointer_stays_while_a_loading_comes() {
  velk::test::TestFolder bulk;
  std::string book = "C,1,\"Runner\",3,4,2,1,10,20,1,-1,1,\"driver\",\"door\",1,\"N\",\"\",40\n";
  for (int i = 1; i <= 40; ++i)
    book += "M,1,\"Mod" + std::to_string(i) + "\",1,1,1,\"Level\",\"Level < 3\",\"Cots = Cost + 1\"\n";
  bulk.Write("Velk.dat", book);
  velk::ui::CatalogueProblemsPanel panel;
  panel.resize(500, 300);
  panel.show();
  QVERIFY(QTest::qWaitForWindowExposed(&panel));
  QTreeWidget* tree = panel.Tree();
  QWidget* rows = tree->viewport();
  panel.Check(bulk.Path());
  QTRY_VERIFY_WITH_TIMEOUT(!panel.Checking(), 10000);

  tree->scrollToItem(tree->topLevelItem(0)->child(20), QAbstractItemView::PositionAtTop);
  // visualItemRect() answers in the viewport's coordinates, so the point is used with the
  // viewport, not with the tree.
  const QPoint aim = tree->visualItemRect(tree->topLevelItem(0)->child(23)).center();
  QTest::mouseMove(rows, aim);
  QTRY_VERIFY(rows->underMouse());
  // The item itself is kept, not its text: the second loading reads the same book, so its rows
  // carry the same texts and only the pointer tells the two apart.
  QTreeWidgetItem* aimed = tree->itemAt(aim);
  QCOMPARE(aimed->text(0), QStringLiteral("Velk.dat:24:40"));
  panel.Check(bulk.Path());
  QVERIFY(panel.Checking());
  // Looked at twice, while the check still runs and again once its findings are in, since either
  // moment could shift the rows.
  QCOMPARE(tree->itemAt(aim), aimed);
  QTRY_VERIFY_WITH_TIMEOUT(!panel.Checking(), 10000);
  QCOMPARE(tree->topLevelItemCount(), 2);
  QCOMPARE(tree->itemAt(aim), aimed);
  // The newest entry lies wholly outside the visible rows, so the view did not jump to it.
  QVERIFY(!rows->rect().intersects(tree->visualItemRect(tree->topLevelItem(0))));

  // The header is a widget of its own, so the pointer leaves the rows though it is still over the
  // tree.
  QTest::mouseMove(tree->header(), QPoint(5, 5));
  QTRY_VERIFY(!rows->underMouse());
  QCOMPARE(tree->visualItemRect(tree->topLevelItem(0)).top(), 0);

  // A loading that comes with the pointer elsewhere is shown at once.
  tree->scrollToItem(tree->topLevelItem(1)->child(30), QAbstractItemView::PositionAtTop);
  // The view was just scrolled deep into the older entry, so a top of 0 below can only come from
  // this call.
  panel.Check(bulk.Path());
  QCOMPARE(tree->visualItemRect(tree->topLevelItem(0)).top(), 0);
  QTRY_VERIFY_WITH_TIMEOUT(!panel.Checking(), 10000);
  QCOMPARE(tree->visualItemRect(tree->topLevelItem(0)).top(), 0);
}

void CatalogueProblemsTest::copy_location_gives_the_book_line_and_column() {
  velk::ui::CatalogueProblemsPanel panel;
  panel.Check(kKinds);
  QTRY_VERIFY_WITH_TIMEOUT(!panel.Checking(), 10000);
  QTreeWidgetItem* entry = panel.Tree()->topLevelItem(0);
  const std::vector<velk::Finding> kinds = velk::CheckCatalogue(kKinds);
  int with_column = 0;
  for (int i = 0; i < entry->childCount(); ++i) {
    panel.Tree()->setCurrentItem(entry->child(i));
    panel.CopyLocation();
    // Row i belongs to finding i, as the rows keep the checker's order.
    const velk::Finding& finding = kinds[static_cast<std::size_t>(i)];
    const QString book = QString::fromStdString((kKinds / finding.place.file).string());
    const QString line = QStringLiteral("%1:%2").arg(book).arg(finding.place.line);
    const QString expected = finding.place.column > 0 ? QStringLiteral("%1:%2").arg(line).arg(finding.place.column) : line;
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    with_column += finding.place.column > 0;
  }
  // The fixture holds findings with a column and without one.
  QVERIFY(with_column > 0 && with_column < entry->childCount());
  // The loading's own row has no place: the clipboard keeps what it had.
  panel.Tree()->setCurrentItem(entry);
  // Set after the last copy, so that text left by the loop can't be mistaken for an untouched
  // clipboard.
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  panel.CopyLocation();
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
  QVERIFY(!panel.OpenFinding(entry));
}

void CatalogueProblemsTest::the_editor_command_takes_the_path_whole_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<QString>("file");
  QTest::addColumn<int>("line");
  QTest::addColumn<int>("column");
  // An empty list stands for a command that starts nothing.
  QTest::addColumn<QStringList>("launch");  // the program, then its arguments

  QTest::newRow("file and line") << "kate --line %l %f" << "/books/Core.dat" << 12 << 0
                                 << QStringList{"kate", "--line", "12", "/books/Core.dat"};
  QTest::newRow("both in one argument") << "code --goto %f:%l" << "/books/Core.dat" << 7 << 0
                                        << QStringList{"code", "--goto", "/books/Core.dat:7"};
  // The command is split into arguments before the path goes in, so the path's spaces and signs
  // split nothing.
  QTest::newRow("spaces and shell signs stay in the path")
      << "vi +%l %f" << "/my books/a b; rm -rf ~ $(id) `x` | y.dat" << 3 << 0
      << QStringList{"vi", "+3", "/my books/a b; rm -rf ~ $(id) `x` | y.dat"};
  // Text put in for %f is not searched again: the path's own %l, %f and %% stay as they are.
  QTest::newRow("a path that holds %l and %f") << "ed %f %l" << "/b/%l%f%%.dat" << 4 << 0
                                               << QStringList{"ed", "/b/%l%f%%.dat", "4"};
  QTest::newRow("a quoted program with a space") << "\"/opt/my editor/ed\" %f" << "/b/C.dat" << 1 << 0
                                                 << QStringList{"/opt/my editor/ed", "/b/C.dat"};
  QTest::newRow("no line known opens at the start") << "ed +%l %f" << "/b/C.dat" << 0 << 0
                                                    << QStringList{"ed", "+1", "/b/C.dat"};
  // Read from the left, "%%%l" is "%%", giving "%", then "%l", giving 9: "%9".
  QTest::newRow("a percent sign") << "ed --mark=%%%l %f" << "/b/C.dat" << 9 << 0
                                  << QStringList{"ed", "--mark=%9", "/b/C.dat"};
  QTest::newRow("line and column") << "kate --line %l --column %c %f" << "/b/C.dat" << 12 << 7
                                   << QStringList{"kate", "--line", "12", "--column", "7", "/b/C.dat"};
  QTest::newRow("column in one argument") << "code --goto %f:%l:%c" << "/b/C.dat" << 3 << 41
                                          << QStringList{"code", "--goto", "/b/C.dat:3:41"};
  QTest::newRow("no column known opens at the line's start") << "ed %l:%c %f" << "/b/C.dat" << 5 << 0
                                                             << QStringList{"ed", "5:1", "/b/C.dat"};
  QTest::newRow("a path that holds %c") << "ed %f %c" << "/b/%c%%c.dat" << 4 << 2
                                        << QStringList{"ed", "/b/%c%%c.dat", "2"};
  QTest::newRow("no command") << "   " << "/b/C.dat" << 9 << 0 << QStringList{};
}

void CatalogueProblemsTest::the_editor_command_takes_the_path_whole() {
  QFETCH(QString, command);
  QFETCH(QString, file);
  QFETCH(int, line);
  QFETCH(int, column);
  QFETCH(QStringList, launch);
  const std::optional<velk::ui::EditorLaunch> made =
      velk::ui::EditorLaunchFor(command, file.toStdString(), line, column);
  QCOMPARE(made.has_value(), !launch.isEmpty());
  // A launch that is rightly absent ends here, before made is dereferenced.
  if (!made) return;
  QStringList parts{QString::fromStdString(made->program)};
  for (const std::string& argument : made->arguments) parts.append(QString::fromStdString(argument));
  QCOMPARE(parts, launch);
}

// A book line of Windows-1252 names a file by those bytes, which are no UTF-8.
void CatalogueProblemsTest::a_file_name_that_is_no_utf8_reaches_the_editor_as_its_bytes() {
  const std::optional<velk::ui::EditorLaunch> made =
      velk::ui::EditorLaunchFor(QStringLiteral("ed --at=%l:%f"), std::filesystem::path("/b/Caf\xe9.dat"), 3, 0);
  QVERIFY(made);
  // Compared as std::string, because a QString would replace the lone byte E9 and hide a
  // difference.
  QCOMPARE(made->arguments, std::vector<std::string>{"--at=3:/b/Caf\xe9.dat"});
}

// A real start: the program that the command names gets the book's path as one
// argument, and nothing in the path runs.
void CatalogueProblemsTest::a_started_editor_gets_the_path_as_one_argument() {
  velk::test::TestFolder folder;
  const std::filesystem::path out = folder.Path() / "arguments.txt";
  const std::filesystem::path ran = folder.Path() / "ran";
  // Shell signs, and a Windows-1252 byte that a text would turn into another file's name.
  const std::filesystem::path book = folder.Path() / "a b;touch ran $(touch ran) Caf\xe9.dat";
  // The editor: a script that writes each of its arguments on a line.
  const std::filesystem::path editor = folder.Path() / "editor";
  // The quoted "$@" keeps each argument whole, and dirname "$0" puts the output beside the script
  // whatever the working directory is.
  folder.WriteRaw("editor", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/arguments.txt\"\n");
  std::filesystem::permissions(editor, std::filesystem::perms::owner_all);
  // arg() fills only numbered markers, so %f, %l and %c reach the editor command untouched. The
  // quotes keep a folder path with spaces as one program name.
  const QString command = QStringLiteral("\"%1\" %f %l %c").arg(QString::fromStdString(editor.string()));
  QVERIFY(velk::ui::OpenInEditor(command, book, 5, 8));
  // The shell creates the file empty before printf writes to it, so existence alone would be too
  // early.
  QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(out) && std::filesystem::file_size(out) > 0, 5000);
  // Leaves a moment for a stray touch to show itself before its file is looked for.
  QTest::qWait(100);
  std::ifstream in(out);
  std::string first, second, third, more;
  std::getline(in, first);
  std::getline(in, second);
  std::getline(in, third);
  QCOMPARE(first, book.native());
  QCOMPARE(second, std::string("5"));
  QCOMPARE(third, std::string("8"));
  // A fourth line would mean that the path was split.
  QVERIFY(!std::getline(in, more));
  QVERIFY(!std::filesystem::exists(ran));
  // A relative "touch ran" would write to the working directory of whatever ran it, so this
  // process's own directory is looked at as well as the book's folder.
  QVERIFY(!std::filesystem::exists(std::filesystem::current_path() / "ran"));
}

QTEST_MAIN(CatalogueProblemsTest)
#include "catalogue_problems_test.moc"

// The catalogue read again while a design is shown: when a book changes on disk (only
// once its writer has finished, and also when an editor renames a new file into place)
// and by Books > Reload Catalogue. The design keeps its modifications, levels,
// multipliers and history; what the books lost is told in the panel, not asked about.
#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "support/test_folder.h"
#include "ui/catalogue_problems_panel.h"
#include "ui/desktop_session.h"
#include "ui/qt_main_window.h"
#include "ui/window_status.h"
#include "workspace/design_editor.h"
#include "workspace/multipliers.h"

namespace {

constexpr const char* kShop =
    "C,3,\"Buggy\",3,4,2,1,10,20,1,-1,1,\"driver + 1\",\"two doors\",1,\"N\",\"\",40\n"
    "E,\"Buggy\",\"Electric\",100,120,8,10,50,100,2,8.5,10,40,10\n"
    "M,1,\"Roll Cage\",1,1,0,\"Level\",\"Level < 5\",\"Body = Body + Level\"\n"
    "M,1,\"Winch\",1,1,0,\"\",\"\",\"Cost = Cost + 2\"\n";
constexpr const char* kTurbo = "M,1,\"Turbo Kit\",1,1,0,\"Level\",\"\",\"Accel = Accel + 1\"\n";

class RunningDesktop {
 public:
  explicit RunningDesktop(const velk::test::TestFolder& folder) {
    logic = std::make_unique<velk::DesignEditor>(dialogs, folder.Path());
    desktop = std::make_unique<velk::ui::DesktopSession>(*logic, dialogs);
    desktop->Start();
    QTest::qWait(50);
  }
  template <typename W>
  W* Widget(const char* name) {
    return desktop->Window().Binding().As<W>(name);
  }
  void AddModification(const QString& name) {
    auto* list = Widget<QListWidget>("ModList");
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
    QTest::mouseClick(Widget<QPushButton>("AddModButton"), Qt::LeftButton);
  }
  QStringList Rows(const char* control) {
    QStringList rows;
    for (const std::string& row : logic->Field(control).rows) rows.append(QString::fromStdString(row));
    return rows;
  }
  int Level(const char* mod) { return logic->LevelOf(**logic->ChosenMods.Find(mod)); }
  int Loadings() { return desktop->Problems().Tree()->topLevelItemCount(); }

  velk::ScriptedDialogs dialogs;
  std::unique_ptr<velk::DesignEditor> logic;
  std::unique_ptr<velk::ui::DesktopSession> desktop;
};

// Long enough for the watcher to have looked twice after the last change.
constexpr int kQuietMs = 4 * velk::ui::CatalogueWatcher::kSettleMs;

}  // namespace

class CatalogueReloadTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void a_changed_book_brings_its_new_modification_and_the_design_stays();
  void a_book_replaced_mid_write_is_read_once_complete();
  void a_book_renamed_into_place_is_read_and_watched_again();
  void a_book_with_a_windows_1252_name_is_watched();
  void a_book_whose_file_name_differs_in_case_is_watched();
  void a_catalogue_folder_put_in_place_of_another_is_watched();
  void what_the_books_lost_is_told_in_the_panel_without_a_question();
  void reload_catalogue_is_on_f5();
  void the_books_are_read_while_the_window_stays_at_hand();

 private:
  std::unique_ptr<velk::test::TestFolder> home_;
  std::unique_ptr<velk::test::TestFolder> folder_;
};

void CatalogueReloadTest::initTestCase() {
  home_ = std::make_unique<velk::test::TestFolder>();
  velk::test::UseSettingsAndStateBelow(*home_);
}

void CatalogueReloadTest::init() {
  folder_ = std::make_unique<velk::test::TestFolder>();
  folder_->Write("Velk.dat", "B,\"Shop\"\n");
  folder_->Write("Shop.dat", kShop);
}

void CatalogueReloadTest::a_changed_book_brings_its_new_modification_and_the_design_stays() {
  RunningDesktop w(*folder_);
  w.AddModification(QStringLiteral("Roll Cage"));
  QTest::mouseClick(w.Widget<QPushButton>("LevelUp"), Qt::LeftButton);
  QTest::mouseClick(w.Widget<QPushButton>("LevelUp"), Qt::LeftButton);
  w.AddModification(QStringLiteral("Winch"));
  const velk::MultiplierControls& multiplier = velk::kMultiplierControls[0];
  w.logic->Window().SetCheck(w.logic->Field(multiplier.check_box), 1);
  QCOMPARE(w.Level("Roll Cage"), 2);
  const std::string undo = w.desktop->Session().History().UndoLabel();
  const std::size_t steps = w.desktop->Session().History().Size();
  QVERIFY(!w.Rows("ModList").contains(QStringLiteral("Turbo Kit")));

  folder_->Write("Shop.dat", std::string(kShop) + kTurbo);
  QTRY_VERIFY_WITH_TIMEOUT(w.Rows("ModList").contains(QStringLiteral("Turbo Kit")), 5000);
  QCOMPARE(w.Rows("Mods"), (QStringList{QStringLiteral("Roll Cage"), QStringLiteral("Winch")}));
  QCOMPARE(w.Level("Roll Cage"), 2);
  QCOMPARE(w.logic->Field(multiplier.check_box).check_state, 1);
  QCOMPARE(w.desktop->Session().History().UndoLabel(), undo);
  QCOMPARE(w.desktop->Session().History().Size(), steps);
  QVERIFY(w.dialogs.messages.empty());
  // The history still works on the reloaded catalogue: undo takes the last steps back.
  w.desktop->Session().Undo();
  QCOMPARE(w.logic->Field(multiplier.check_box).check_state, 0);
  QCOMPARE(w.Rows("Mods"), (QStringList{QStringLiteral("Roll Cage"), QStringLiteral("Winch")}));
  w.desktop->Session().Undo();
  QCOMPARE(w.Rows("Mods"), QStringList{QStringLiteral("Roll Cage")});
  QCOMPARE(w.Level("Roll Cage"), 2);
  QCOMPARE(w.Loadings(), 2);
}

void CatalogueReloadTest::a_book_replaced_mid_write_is_read_once_complete() {
  RunningDesktop w(*folder_);
  QTRY_VERIFY(!w.desktop->Problems().Checking());
  const std::string whole = std::string(kShop) + kTurbo;
  {
    // The writer stops in the middle of a record and goes on in short steps.
    std::ofstream out(folder_->Path() / "Shop.dat", std::ios::binary | std::ios::trunc);
    for (std::size_t at = 0; at < whole.size(); at += 40) {
      out << whole.substr(at, 40) << std::flush;
      QTest::qWait(velk::ui::CatalogueWatcher::kSettleMs / 5);
    }
  }
  QTRY_VERIFY_WITH_TIMEOUT(w.Rows("ModList").contains(QStringLiteral("Turbo Kit")), 5000);
  QTest::qWait(kQuietMs);
  QTRY_VERIFY(!w.desktop->Problems().Checking());
  // Start-up and one reload; the complete book gave no finding.
  QCOMPARE(w.Loadings(), 2);
  QCOMPARE(w.desktop->Problems().Tree()->topLevelItem(0)->childCount(), 0);
}

void CatalogueReloadTest::a_book_renamed_into_place_is_read_and_watched_again() {
  RunningDesktop w(*folder_);
  auto rename_into_place = [this](const std::string& text) {
    folder_->Write("Shop.dat.new", text);
    std::filesystem::rename(folder_->Path() / "Shop.dat.new", folder_->Path() / "Shop.dat");
  };
  rename_into_place(std::string(kShop) + kTurbo);
  QTRY_VERIFY_WITH_TIMEOUT(w.Rows("ModList").contains(QStringLiteral("Turbo Kit")), 5000);
  QTest::qWait(kQuietMs);
  // The file now in place is watched: writing to it is seen.
  std::ofstream(folder_->Path() / "Shop.dat", std::ios::binary | std::ios::app)
      << "M,1,\"Snorkel\",1,1,0,\"\",\"\",\"Cost = Cost + 1\"\n";
  QTRY_VERIFY_WITH_TIMEOUT(w.Rows("ModList").contains(QStringLiteral("Snorkel")), 5000);
}

// The loader opens a book by the bytes of its line; a name that is no UTF-8 is watched
// by the same bytes.
void CatalogueReloadTest::a_book_with_a_windows_1252_name_is_watched() {
  folder_->Write("Velk.dat", "B,\"Shop\"\nB,\"Caf\xe9\"\n");
  folder_->Write("Caf\xe9.dat", kTurbo);
  RunningDesktop w(*folder_);
  QVERIFY(w.Rows("ModList").contains(QStringLiteral("Turbo Kit")));
  QTest::qWait(kQuietMs);
  std::ofstream(folder_->Path() / "Caf\xe9.dat", std::ios::binary | std::ios::app)
      << "M,1,\"Snorkel\",1,1,0,\"\",\"\",\"Cost = Cost + 1\"\r\n";
  QTRY_VERIFY_WITH_TIMEOUT(w.Rows("ModList").contains(QStringLiteral("Snorkel")), 5000);
}

// The loader reads a book line's name from a file whose name differs only in letter
// case; that file is the one watched.
void CatalogueReloadTest::a_book_whose_file_name_differs_in_case_is_watched() {
  folder_->Write("Velk.dat", "B,\"SHOP\"\n");
  RunningDesktop w(*folder_);
  QVERIFY(w.Rows("ModList").contains(QStringLiteral("Winch")));
  QTest::qWait(kQuietMs);
  std::ofstream(folder_->Path() / "Shop.dat", std::ios::binary | std::ios::app) << kTurbo;
  QTRY_VERIFY_WITH_TIMEOUT(w.Rows("ModList").contains(QStringLiteral("Turbo Kit")), 5000);
}

// A sync tool or a checkout replaces the whole folder, here by one of the very same
// files and times: the folder now at the path is the one watched.
void CatalogueReloadTest::a_catalogue_folder_put_in_place_of_another_is_watched() {
  RunningDesktop w(*folder_);
  QTest::qWait(kQuietMs);
  namespace fs = std::filesystem;
  const fs::path folder = folder_->Path();
  const fs::path fresh = folder.string() + ".new";
  const fs::path away = folder.string() + ".old";
  fs::create_directory(fresh);
  for (const char* name : {"Velk.dat", "Shop.dat"}) {
    fs::copy_file(folder / name, fresh / name);
    fs::last_write_time(fresh / name, fs::last_write_time(folder / name));
  }
  fs::rename(folder, away);
  fs::rename(fresh, folder);
  QTest::qWait(kQuietMs);
  std::ofstream(folder / "Shop.dat", std::ios::binary | std::ios::app) << kTurbo;
  QTRY_VERIFY_WITH_TIMEOUT(w.Rows("ModList").contains(QStringLiteral("Turbo Kit")), 5000);
  fs::remove_all(away);
}

void CatalogueReloadTest::what_the_books_lost_is_told_in_the_panel_without_a_question() {
  RunningDesktop w(*folder_);
  w.AddModification(QStringLiteral("Roll Cage"));
  w.AddModification(QStringLiteral("Winch"));
  QTRY_VERIFY(!w.desktop->Problems().Checking());
  folder_->Write("Shop.dat",
                 "C,3,\"Buggy\",3,4,2,1,10,20,1,-1,1,\"driver + 1\",\"two doors\",1,\"N\",\"\",40\n"
                 "E,\"Buggy\",\"Electric\",100,120,8,10,50,100,2,8.5,10,40,10\n"
                 "M,1,\"Roll Cage\",1,1,0,\"Level\",\"Level < 5\",\"Body = Body + Level\"\n");
  w.desktop->ReloadCatalogue();
  QTRY_COMPARE(w.Rows("Mods"), QStringList{QStringLiteral("Roll Cage")});
  QVERIFY(w.dialogs.messages.empty());
  QTreeWidgetItem* newest = w.desktop->Problems().Tree()->topLevelItem(0);
  QVERIFY(newest->childCount() >= 1);
  QCOMPARE(newest->child(0)->text(2),
           QStringLiteral("the modification 'Winch' was left out: the catalogue does not hold it"));
  QCOMPARE(newest->child(0)->text(1), QStringLiteral("warning"));
  QCOMPARE(
      w.desktop->Window().Status().Bar()->currentMessage(),
      QStringLiteral(
          "Catalogue reloaded; 1 entry of the design is not in the catalogue; Save asks for a file name"));
  // Undo puts back the step before the reload, asking nothing, and lists the entry once more.
  const int findings = newest->childCount();
  w.desktop->Window().findChild<QAction*>(QStringLiteral("editUndo"))->trigger();
  QVERIFY(w.dialogs.messages.empty());
  QCOMPARE(newest->childCount(), findings + 1);
  QCOMPARE(w.Rows("Mods"), QStringList{QStringLiteral("Roll Cage")});
}

void CatalogueReloadTest::reload_catalogue_is_on_f5() {
  RunningDesktop w(*folder_);
  auto* reload = w.desktop->Window().findChild<QAction*>(QStringLiteral("booksReload"));
  QVERIFY(reload);
  QCOMPARE(reload->shortcut(), QKeySequence(Qt::Key_F5));
  QCOMPARE(reload->text(), QStringLiteral("&Reload Catalogue"));
  const int before = w.Loadings();
  reload->trigger();
  QTRY_COMPARE(w.Loadings(), before + 1);
}

// The window's thread only asks for the reading and takes the catalogue once it is in:
// when the request returns, nothing has been read yet, so that a book of any size never
// holds the window up.
void CatalogueReloadTest::the_books_are_read_while_the_window_stays_at_hand() {
  RunningDesktop w(*folder_);
  QTest::qWait(kQuietMs);
  folder_->Write("Shop.dat", std::string(kShop) + kTurbo);
  w.desktop->ReloadCatalogue();
  QVERIFY(!w.Rows("ModList").contains(QStringLiteral("Turbo Kit")));
  QTRY_VERIFY_WITH_TIMEOUT(w.Rows("ModList").contains(QStringLiteral("Turbo Kit")), 5000);
}

QTEST_MAIN(CatalogueReloadTest)
#include "catalogue_reload_test.moc"

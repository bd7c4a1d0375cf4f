// The "Manage Books" dialog drawn over the book manager's logic, on a program folder
// written for each test: the lists show the logic's rows, the user's choices reach it,
// OK records them in the master file and Cancel does not.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "catalogue/book_manager.h"
#include "catalogue/catalogue.h"
#include "support/test_folder.h"
#include "ui/book_manager_dialog.h"

using velk::ui::BookManagerDialog;

namespace {

// Reads the texts from the widget and not from the manager, so the comparisons show what was
// really drawn.
QStringList Rows(const QListWidget* list) {
  QStringList rows;
  for (int i = 0; i < list->count(); ++i) rows.append(list->item(i)->text());
  return rows;
}

// The point is in the coordinates of the list's viewport, so clicks have to be sent there and not
// to the list. It holds only until the rows change; after a move it has to be asked for again.
QPoint RowCentre(const QListWidget* list, const QString& text) {
  const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
  if (found.isEmpty()) qFatal("no row %s", qPrintable(text));
  return list->visualItemRect(found.front()).center();
}

// A program folder with the master file, two books in use, one unused and one book
// file that the master file does not know yet.
class BookFolder {
 public:
  // In the master file a B record marks a book in use and a b record an unused one. Waterways.dat
  // has no record and is to be found by its file alone. The folder is set before loading, and the
  // catalogue is loaded before the manager opens on it.
  BookFolder() {
    folder.Write("Velk.dat", "# master\nB,\"Core\"\nb,\"Extra\"\nB,\"skyways\"\n");
    folder.Write("Core.dat", "# core book\n");
    folder.Write("Extra.dat", "# extra book\n");
    folder.Write("skyways.dat", "# sky book\n");
    folder.Write("Waterways.dat", "# water book\n");
    catalogue.ProgramFolder = folder.Path();
    // Messages are collected in a list, so nothing waits for a user to answer.
    velk::CatalogueLoader(catalogue, [this](const std::string& text) { messages.push_back(text); })
        .LoadCatalogue(velk::kMasterBook);
    manager = std::make_unique<velk::BookManager>(
        catalogue, [this](const std::string& text) { messages.push_back(text); });
    manager->Open();
  }

  // The manager refers to the catalogue and its callback to the messages. Declared last, it is
  // destroyed first, and the folder goes last.
  velk::test::TestFolder folder;
  velk::Catalogue catalogue;
  std::vector<std::string> messages;
  std::unique_ptr<velk::BookManager> manager;
};

}  // namespace

class BookManagerDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void shows_both_lists_with_their_captions();
  void is_fixed_and_centred_on_the_main_window();
  void moving_a_book_redraws_both_lists();
  void double_clicks_move_books_both_ways();
  void ok_records_the_choice_in_the_master_file();
  void cancel_and_escape_record_nothing_data();
  void cancel_and_escape_record_nothing();
  void enter_means_ok();
};

void BookManagerDialogTest::shows_both_lists_with_their_captions() {
  BookFolder books;
  BookManagerDialog dialog(*books.manager, nullptr);
  QCOMPARE(dialog.windowTitle(), QStringLiteral("Manage Books"));
  // Waterways is offered as unused although the master file does not name it.
  QCOMPARE(Rows(dialog.UnusedList()), (QStringList{"Extra", "Waterways"}));
  QCOMPARE(Rows(dialog.UsedList()), (QStringList{"Core", "skyways"}));
  QCOMPARE(dialog.findChild<QLabel*>("Label1")->text(), QStringLiteral("Unused books"));
  QCOMPARE(dialog.findChild<QLabel*>("Label2")->text(), QStringLiteral("Books in use"));
  QCOMPARE(dialog.AddButton()->text(), QStringLiteral(">>"));
  QCOMPARE(dialog.RemoveButton()->text(), QStringLiteral("<<"));
  QCOMPARE(dialog.OkButton()->text(), QStringLiteral("&OK"));
  QCOMPARE(dialog.CancelButton()->text(), QStringLiteral("&Cancel"));
  QVERIFY(dialog.OkButton()->isDefault());

  // The unused list stands left, the buttons between, the used list right, OK and
  // Cancel below the lists.
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  // A widget's own position is relative to its parent, so both helpers map to the dialog before
  // positions are compared.
  const auto left = [&](QWidget* w) { return w->mapTo(&dialog, QPoint(0, 0)).x(); };
  const auto top = [&](QWidget* w) { return w->mapTo(&dialog, QPoint(0, 0)).y(); };
  QVERIFY(left(dialog.UnusedList()) < left(dialog.AddButton()));
  QVERIFY(left(dialog.AddButton()) < left(dialog.UsedList()));
  // The list's last pixel row is its top plus its height minus 1, so the button may begin directly
  // below the list but not overlap it.
  QVERIFY(top(dialog.OkButton()) > top(dialog.UsedList()) + dialog.UsedList()->height() - 1);
  QVERIFY(top(dialog.findChild<QLabel*>("Label1")) < top(dialog.UnusedList()));
}

void BookManagerDialogTest::is_fixed_and_centred_on_the_main_window() {
  BookFolder books;
  QWidget main_window;
  main_window.setGeometry(100, 80, 1000, 700);
  main_window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&main_window));
  BookManagerDialog dialog(*books.manager, &main_window);
  // Equal limits leave the user no size to drag the dialog to.
  QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
  QVERIFY(dialog.isModal());
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  // The frames with title bar and borders are compared, and these are known only once the windows
  // are on screen.
  const QRect outer = main_window.frameGeometry();
  const QRect inner = dialog.frameGeometry();
  // One pixel of difference is allowed for halves: a frame 1000 wide around one of 301 leaves 699,
  // and half of that is no whole number.
  QVERIFY(qAbs(inner.left() - (outer.left() + (outer.width() - inner.width()) / 2)) <= 1);
  QVERIFY(qAbs(inner.top() - (outer.top() + (outer.height() - inner.height()) / 2)) <= 1);
}

void BookManagerDialogTest::moving_a_book_redraws_both_lists() {
  BookFolder books;
  BookManagerDialog dialog(*books.manager, nullptr);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  QListWidget* unused = dialog.UnusedList();
  QTest::mouseClick(unused->viewport(), Qt::LeftButton, {}, RowCentre(unused, "Waterways"));
  // The click alone has to reach the manager, as the button moves the row the manager holds as
  // selected. Waterways stands after Extra, so its index is 1.
  QCOMPARE(books.manager->SelectedUnused(), 1);
  QTest::mouseClick(dialog.AddButton(), Qt::LeftButton);
  QCOMPARE(Rows(dialog.UnusedList()), (QStringList{"Extra"}));
  // skyways comes before Waterways, although comparing bytes would put the capital W first.
  QCOMPARE(Rows(dialog.UsedList()), (QStringList{"Core", "skyways", "Waterways"}));
  // The logic selected the last row of the used list; the widget shows its choice.
  QCOMPARE(dialog.UsedList()->selectedItems().size(), 1);
  QCOMPARE(dialog.UsedList()->row(dialog.UsedList()->selectedItems().front()), books.manager->SelectedUsed());

  QListWidget* used = dialog.UsedList();
  QTest::mouseClick(used->viewport(), Qt::LeftButton, {}, RowCentre(used, "Core"));
  QTest::mouseClick(dialog.RemoveButton(), Qt::LeftButton);
  // Core comes back at the top of the unused list and not at its end.
  QCOMPARE(Rows(dialog.UnusedList()), (QStringList{"Core", "Extra"}));
  QCOMPARE(Rows(dialog.UsedList()), (QStringList{"skyways", "Waterways"}));
}

void BookManagerDialogTest::double_clicks_move_books_both_ways() {
  BookFolder books;
  BookManagerDialog dialog(*books.manager, nullptr);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  QListWidget* unused = dialog.UnusedList();
  const QPoint extra = RowCentre(unused, "Extra");
  QTest::mouseClick(unused->viewport(), Qt::LeftButton, {}, extra);
  // The preceding click selects the row and leaves the rows in place, so the same point serves for
  // the double click.
  QTest::mouseDClick(unused->viewport(), Qt::LeftButton, {}, extra);
  QCOMPARE(Rows(dialog.UsedList()), (QStringList{"Core", "Extra", "skyways"}));

  QListWidget* used = dialog.UsedList();
  // Worked out only now, because Extra has moved in above skyways and pushed it from row 1 to row
  // 2.
  const QPoint sky = RowCentre(used, "skyways");
  QTest::mouseClick(used->viewport(), Qt::LeftButton, {}, sky);
  QTest::mouseDClick(used->viewport(), Qt::LeftButton, {}, sky);
  QCOMPARE(Rows(dialog.UsedList()), (QStringList{"Core", "Extra"}));
  QCOMPARE(Rows(dialog.UnusedList()), (QStringList{"skyways", "Waterways"}));
}

void BookManagerDialogTest::ok_records_the_choice_in_the_master_file() {
  BookFolder books;
  BookManagerDialog dialog(*books.manager, nullptr);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  QListWidget* unused = dialog.UnusedList();
  QTest::mouseClick(unused->viewport(), Qt::LeftButton, {}, RowCentre(unused, "Extra"));
  QTest::mouseClick(dialog.AddButton(), Qt::LeftButton);
  QListWidget* used = dialog.UsedList();
  QTest::mouseClick(used->viewport(), Qt::LeftButton, {}, RowCentre(used, "Core"));
  QTest::mouseClick(dialog.RemoveButton(), Qt::LeftButton);
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);

  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QVERIFY(!dialog.isVisible());
  // The records of Core and Extra change their letter where they stand, and skyways stays as it
  // was. Waterways, never touched in the dialog, is added at the end as unused, below an empty
  // line and its file's first line with one more # in front. The text is compared with CR LF line
  // ends, as the file was written.
  QCOMPARE(books.folder.Read("Velk.dat"),
           velk::test::WithCrLf("# master\nb,\"Core\"\nB,\"Extra\"\nB,\"skyways\"\n\n#"
                                "# water book\nb,\"Waterways\"\n"));
}

void BookManagerDialogTest::cancel_and_escape_record_nothing_data() {
  QTest::addColumn<bool>("by_escape");
  QTest::newRow("Cancel button") << false;
  QTest::newRow("Escape key") << true;
}

void BookManagerDialogTest::cancel_and_escape_record_nothing() {
  QFETCH(bool, by_escape);
  BookFolder books;
  // Taken before the dialog opens, as the text that must still be there afterwards.
  const std::string registered = books.folder.Read("Velk.dat");
  BookManagerDialog dialog(*books.manager, nullptr);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  QListWidget* unused = dialog.UnusedList();
  QTest::mouseClick(unused->viewport(), Qt::LeftButton, {}, RowCentre(unused, "Extra"));
  // A book is moved first so that there is a choice to discard. Since OK would add even the
  // untouched Waterways, an unchanged file shows that nothing was recorded.
  QTest::mouseClick(dialog.AddButton(), Qt::LeftButton);
  if (by_escape) {
    QTest::keyClick(&dialog, Qt::Key_Escape);
  } else {
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
  }
  QCOMPARE(dialog.result(), int(QDialog::Rejected));
  QVERIFY(!dialog.isVisible());
  QCOMPARE(books.folder.Read("Velk.dat"), registered);
}

void BookManagerDialogTest::enter_means_ok() {
  BookFolder books;
  BookManagerDialog dialog(*books.manager, nullptr);
  // The dialog runs modally, as the program shows it; Enter closes it with OK.
  QTimer::singleShot(0, &dialog, [&dialog] {
    // exec() does not return until the dialog closes, so the key is set up beforehand and sent
    // once its event loop runs. It goes to the list and not to the OK button, so it has to find
    // its way to the default button.
    QTest::keyClick(dialog.UnusedList(), Qt::Key_Return);
  });
  QCOMPARE(dialog.exec(), int(QDialog::Accepted));
}

// The test class is declared in a .cpp file, so the code moc makes for it is included below, where
// the class is already known.
QTEST_MAIN(BookManagerDialogTest)
#include "book_manager_dialog_test.moc"

// The common file dialog's settings in Qt's terms: the filter list, the filter index,
// the flags and the default extension.
#include <QtTest>

#include "ui/file_dialog_options.h"
#include "workspace/user_dialogs.h"

using namespace velk::ui;

// Checks the translation of the Windows-style dialog settings into Qt's without opening a dialog:
// the functions under test take plain values and return strings, modes or options. Most tests come
// in pairs, where the _data function fills a table and its partner fetches one row and makes the
// comparison, so a new case is usually just a new row.
class FileDialogOptionsTest : public QObject {
  Q_OBJECT

 private slots:
  void the_programs_filter_list_reads_as_qt_filters();
  void filter_lists_data();
  void filter_lists();
  void the_filter_index_selects_data();
  void the_filter_index_selects();
  void flags_data();
  void flags();
  void default_extension_data();
  void default_extension();
};

// Uses the program's real filter string, so changing that string means changing this test and the
// index rows below. Two semicolons are Qt's own separator between filters.
void FileDialogOptionsTest::the_programs_filter_list_reads_as_qt_filters() {
  QCOMPARE(QtNameFilters(velk::kFileFilter).join(QStringLiteral(";;")),
           QStringLiteral("Velk Files (*.vlk);;HTML Template (*.htm);;All Files (*)"));
}

// The list alternates description and pattern, split by bars. "Pages|*.htm|Lost" gives one full
// pair and a description left over, which is dropped. Semicolons between patterns become spaces,
// and *.* becomes *, because Qt would match *.* only against names with a dot.
void FileDialogOptionsTest::filter_lists_data() {
  QTest::addColumn<QByteArray>("list");
  QTest::addColumn<QStringList>("filters");
  QTest::newRow("empty") << QByteArray("") << QStringList();
  QTest::newRow("one filter") << QByteArray("Pages|*.htm") << QStringList{"Pages (*.htm)"};
  QTest::newRow("several patterns") << QByteArray("Pages|*.htm;*.html") << QStringList{"Pages (*.htm *.html)"};
  QTest::newRow("a description without pattern is dropped")
      << QByteArray("Pages|*.htm|Lost") << QStringList{"Pages (*.htm)"};
  QTest::newRow("every file") << QByteArray("All|*.*") << QStringList{"All (*)"};
}

void FileDialogOptionsTest::filter_lists() {
  QFETCH(QByteArray, list);
  QFETCH(QStringList, filters);
  QCOMPARE(QtNameFilters(std::string_view(list.constData(), static_cast<std::size_t>(list.size()))), filters);
}

// The index counts from 1. With three filters, both 0 and 4 lie outside the list and fall back to
// the first filter, so some filter is selected in each case.
void FileDialogOptionsTest::the_filter_index_selects_data() {
  QTest::addColumn<int>("index");
  QTest::addColumn<QString>("selected");
  QTest::newRow("designs") << 1 << QStringLiteral("Velk Files (*.vlk)");
  QTest::newRow("templates") << 2 << QStringLiteral("HTML Template (*.htm)");
  QTest::newRow("all files") << 3 << QStringLiteral("All Files (*)");
  QTest::newRow("none given") << 0 << QStringLiteral("Velk Files (*.vlk)");
  QTest::newRow("beyond the list") << 4 << QStringLiteral("Velk Files (*.vlk)");
}

void FileDialogOptionsTest::the_filter_index_selects() {
  QFETCH(int, index);
  QFETCH(QString, selected);
  QCOMPARE(SelectedNameFilter(QtNameFilters(velk::kFileFilter), index), selected);
}

// The two saving rows differ by 2 in their flags, 2099206 against 2099204, and that bit alone
// decides whether overwriting is confirmed. The opening rows lack it as well and still expect
// true: the confirmation is switched off for saving only.
void FileDialogOptionsTest::flags_data() {
  QTest::addColumn<bool>("save");
  QTest::addColumn<int>("flags");
  QTest::addColumn<int>("mode");
  QTest::addColumn<bool>("confirms_overwrite");
  QTest::newRow("loading a design") << false << 2101252 << int(QFileDialog::ExistingFile) << true;
  QTest::newRow("saving a design") << true << 2099206 << int(QFileDialog::AnyFile) << true;
  QTest::newRow("opening without must-exist") << false << 4 << int(QFileDialog::AnyFile) << true;
  QTest::newRow("saving without the prompt") << true << 2099204 << int(QFileDialog::AnyFile) << false;
}

void FileDialogOptionsTest::flags() {
  QFETCH(bool, save);
  QFETCH(int, flags);
  QFETCH(int, mode);
  QFETCH(bool, confirms_overwrite);
  QCOMPARE(int(FileModeFor(save, flags)), mode);
  // Qt's option is the negative one, so its absence means that the dialog asks.
  QCOMPARE(!OptionsFor(save, flags).testFlag(QFileDialog::DontConfirmOverwrite), confirms_overwrite);
}

// An extension the user typed wins over the default, and a missing dot is supplied. A dot counts
// in the file name alone: /home/u.v/jet still gets .vlk. An empty path stays empty, so a cancelled
// choice does not turn into a file called ".vlk".
void FileDialogOptionsTest::default_extension_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("extension");
  QTest::addColumn<QString>("result");
  QTest::newRow("typed without") << "/home/u/jet" << ".vlk" << "/home/u/jet.vlk";
  QTest::newRow("extension without dot") << "/home/u/jet" << "htm" << "/home/u/jet.htm";
  QTest::newRow("typed with its own") << "/home/u/jet.txt" << ".vlk" << "/home/u/jet.txt";
  QTest::newRow("typed with the default") << "/home/u/jet.vlk" << ".vlk" << "/home/u/jet.vlk";
  QTest::newRow("a dot only in the folder") << "/home/u.v/jet" << ".vlk" << "/home/u.v/jet.vlk";
  QTest::newRow("no default") << "/home/u/jet" << "" << "/home/u/jet";
  QTest::newRow("nothing chosen") << "" << ".vlk" << "";
}

void FileDialogOptionsTest::default_extension() {
  QFETCH(QString, path);
  QFETCH(QString, extension);
  QFETCH(QString, result);
  QCOMPARE(WithDefaultExtension(path, extension), result);
}

QTEST_MAIN(FileDialogOptionsTest)
#include "file_dialog_options_test.moc"

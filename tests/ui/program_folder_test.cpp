// The desktop program and the companion tool find the user's folder without Qt; it must
// be the folder that Qt's standard paths give the desktop program, and About names the
// folder in use.
#include "catalogue/program_folder.h"

#include <QLabel>
#include <QStandardPaths>
#include <QtTest>

#include "ui/about_window.h"

namespace {

// Sets a variable, or unsets it for a null array.
void SetVariable(const char* name, const QByteArray& value) {
  if (value.isNull())
    qunsetenv(name);
  else
    qputenv(name, value);
}

}  // namespace

class ProgramFolderTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void the_user_folder_is_qts_app_data_location_data();
  void the_user_folder_is_qts_app_data_location();
  void about_names_the_folder_in_use();
};

void ProgramFolderTest::initTestCase() {
  // The desktop program runs as "velk" without an organization.
  QCoreApplication::setApplicationName(QStringLiteral("velk"));
  QCoreApplication::setOrganizationName(QString());
}

void ProgramFolderTest::the_user_folder_is_qts_app_data_location_data() {
  QTest::addColumn<QByteArray>("xdg_data_home");
  QTest::addColumn<QByteArray>("home");
  QTest::newRow("the default data home") << QByteArray() << QByteArray("/home/ann");
  QTest::newRow("a data home of its own") << QByteArray("/data/ann/share") << QByteArray("/home/ann");
  QTest::newRow("a home with a blank") << QByteArray() << QByteArray("/home/ann lee");
}

void ProgramFolderTest::the_user_folder_is_qts_app_data_location() {
  QFETCH(QByteArray, xdg_data_home);
  QFETCH(QByteArray, home);
  const QByteArray saved_xdg = qgetenv("XDG_DATA_HOME");
  const QByteArray saved_home = qgetenv("HOME");
  SetVariable("XDG_DATA_HOME", xdg_data_home);
  SetVariable("HOME", home);
  const QString expected = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  const QString found = QString::fromStdString(velk::UserDataFolder().string());
  SetVariable("XDG_DATA_HOME", saved_xdg);
  SetVariable("HOME", saved_home);
  QCOMPARE(found, expected);
}

void ProgramFolderTest::about_names_the_folder_in_use() {
  velk::ui::AboutWindow about(nullptr);
  auto* folder = about.findChild<QLabel*>(QStringLiteral("ProgramFolder"));
  QVERIFY(folder);
  about.show();
  QVERIFY(!folder->isVisible());  // until the program says which folder it chose
  about.ShowProgramFolder(QStringLiteral("/home/ann/.local/share/velk"));
  QVERIFY(folder->isVisible());
  QVERIFY(folder->text().contains(QStringLiteral("/home/ann/.local/share/velk")));
  QVERIFY(about.width() >= folder->sizeHint().width());
}

QTEST_MAIN(ProgramFolderTest)
#include "program_folder_test.moc"

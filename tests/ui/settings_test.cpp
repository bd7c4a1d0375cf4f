// The user's settings file as another program, or a damaged copy, may leave it: a pipe
// in its place, a huge list of recent files, entries that the program never writes.
#include "ui/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QtTest>
#include <atomic>
#include <filesystem>
#include <thread>

#include "support/test_folder.h"

// Puts something unusual where the settings file belongs, builds a Settings object on it, and
// checks what the object reports and, for the pipe and the oversized file, what is left on disk.
// The tests share one temporary folder, which XDG_CONFIG_HOME names before any Settings is built,
// so the real user's file stays out of it. The velk folder inside is emptied before each test, so
// that none sees what another left behind.
class SettingsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void a_pipe_in_place_of_the_file_neither_holds_the_start_nor_is_touched();
  void a_file_too_large_gives_the_defaults_and_stays_as_it_was();
  void the_limits_hold_for_what_is_read();

 private:
  std::filesystem::path File() const { return home_->Path() / "config" / "velk" / "velk.conf"; }
  std::string Bytes() const { return home_->Read("config/velk/velk.conf"); }

  std::unique_ptr<velk::test::TestFolder> home_;
};

void SettingsTest::initTestCase() {
  home_ = std::make_unique<velk::test::TestFolder>();
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((home_->Path() / "config").string()));
}

void SettingsTest::init() {
  // Also removes the pipe or the huge file of the test before. The folder is made again because
  // mkfifo needs it to exist.
  std::filesystem::remove_all(File().parent_path());
  std::filesystem::create_directories(File().parent_path());
}

void SettingsTest::a_pipe_in_place_of_the_file_neither_holds_the_start_nor_is_touched() {
  QCOMPARE(::mkfifo(File().c_str(), 0600), 0);
  std::atomic<bool> read{false};
  QStringList recent;
  // Opening a pipe for reading blocks until something opens it for writing. On a thread of its
  // own, a blocked read leaves the test able to notice and end it.
  std::thread start([&] {
    velk::ui::Settings settings;
    settings.AddRecentFile(QStringLiteral("/home/ann/buggy.vlk"));
    recent = settings.RecentFiles();
    // Set last, once the whole use of the settings has come through without blocking.
    read = true;
  });
  const bool in_time = QTest::qWaitFor([&read] { return read.load(); }, 5000);
  if (!in_time) {
    // A writer that comes and goes lets the blocked reader go on, so that the test ends.
    const int writer = ::open(File().c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
  }
  // Joined before any check, since a failing check returns at once and destroying a thread that is
  // still joinable ends the program. It also makes recent ready to be read here.
  start.join();
  QVERIFY2(in_time, "reading the settings waited for the pipe");
  QCOMPARE(recent, QStringList{QStringLiteral("/home/ann/buggy.vlk")});
  QVERIFY(std::filesystem::is_fifo(File()));
}

void SettingsTest::a_file_too_large_gives_the_defaults_and_stays_as_it_was() {
  std::string text = "[General]\nlastFolder=/home/ann\nrecentFiles=";
  // About 3.6 million bytes in all, in a form that would otherwise be a valid list.
  for (int i = 0; i < 100000; ++i) text += "/home/ann/designs/design-" + std::to_string(i) + ".vlk, ";
  text += "/home/ann/last.vlk\n";
  home_->WriteRaw("config/velk/velk.conf", text);
  {
    velk::ui::Settings settings;
    QVERIFY(settings.RecentFiles().isEmpty());
    QVERIFY(settings.LastFolder().isEmpty());
    settings.AddRecentFile(QStringLiteral("/home/ann/buggy.vlk"));
    settings.SetLastFolder(QStringLiteral("/home/bob"));
    // The changes hold for as long as the object lives, though the file must not receive them.
    QCOMPARE(settings.RecentFiles(), QStringList{QStringLiteral("/home/ann/buggy.vlk")});
  }
  // Compared after the block, so that anything written as the settings are destroyed would show
  // too.
  QVERIFY(Bytes() == text);
}

void SettingsTest::the_limits_hold_for_what_is_read() {
  const QString too_long = QStringLiteral("/") + QString(5000, QLatin1Char('x'));
  QStringList written;
  for (int i = 0; i < 30; ++i) written.append(QStringLiteral("/home/ann/d%1.vlk").arg(i));
  written.insert(1, too_long);
  written.insert(2, QString());
  // The list now begins d0, the overlong path, an empty entry, d0 again, d1. The three inserted
  // entries have to drop out before the list is cut to its limit, or it would come up short of the
  // expected d0, d1, d2 and so on.
  written.insert(3, QStringLiteral("/home/ann/d0.vlk"));
  {
    // The block ends this object's life, which writes its values to the file before Settings reads
    // it.
    QSettings raw(QString::fromStdString(File().string()), QSettings::IniFormat);
    raw.setValue(QStringLiteral("recentFiles"), written);
    raw.setValue(QStringLiteral("lastFolder"), too_long);
    raw.setValue(QStringLiteral("window/geometry"), QByteArray(100000, 'g'));
  }
  velk::ui::Settings settings;
  QStringList expected;
  for (int i = 0; i < velk::ui::Settings::kRecentFiles; ++i)
    expected.append(QStringLiteral("/home/ann/d%1.vlk").arg(i));
  QCOMPARE(settings.RecentFiles(), expected);
  QVERIFY(settings.LastFolder().isEmpty());
  QVERIFY(settings.WindowGeometry().isEmpty());
}

QTEST_MAIN(SettingsTest)
#include "settings_test.moc"

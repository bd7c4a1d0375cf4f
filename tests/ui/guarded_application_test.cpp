// Exceptions that handlers let escape end at the application's event dispatch, with a
// message, and the program goes on handling events.
#include "ui/guarded_application.h"

#include <QEvent>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <new>
#include <stdexcept>

using velk::ui::GuardedApplication;

namespace {

// Throws from its event handler whatever it is told to.
class Thrower : public QObject {
 public:
  // Runs inside the delivery of an event, so whatever it throws leaves through event() below.
  explicit Thrower(std::function<void()> fail) : fail_(std::move(fail)) {}
  bool event(QEvent*) override {
    fail_();
    return true;
  }

 private:
  std::function<void()> fail_;
};

}  // namespace

class GuardedApplicationTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this before each test function and each data row, so the counts below start from
  // zero. The cast holds because main creates a GuardedApplication first.
  void init() {
    reports.clear();
    static_cast<GuardedApplication*>(QCoreApplication::instance())->SetReport([this](const QString& text) {
      reports << text;
    });
  }

  void an_escaping_exception_is_reported_and_ends_only_its_event_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("report");
    QTest::newRow("memory") << 0
                            << QStringLiteral(
                                   "The Velk ran out of memory; the last action was not completed.");
    QTest::newRow("standard") << 1 << QStringLiteral("The last action was not completed: broken index");
    QTest::newRow("other") << 2
                           << QStringLiteral(
                                  "The last action was not completed because of an unknown failure.");
  }
  void an_escaping_exception_is_reported_and_ends_only_its_event() {
    QFETCH(int, kind);
    QFETCH(QString, report);
    // Kind 1 throws a type derived from std::exception, whose what() text ends the expected
    // report. Kind 2 throws an int, which has no text to show.
    Thrower thrower([kind] {
      if (kind == 0) throw std::bad_alloc();
      if (kind == 1) throw std::out_of_range("broken index");
      throw 7;
    });
    QEvent event(QEvent::User);
    // Thrower's own return value is true, so false here can only come from the dispatch after the
    // throw.
    QVERIFY(!QCoreApplication::sendEvent(&thrower, &event));
    QCOMPARE(reports, QStringList{report});

    // The next event is handled as ever.
    bool handled = false;
    Thrower quiet([&handled] { handled = true; });
    QVERIFY(QCoreApplication::sendEvent(&quiet, &event));
    QVERIFY(handled);
    // Still 1: the quiet event added no report of its own.
    QCOMPARE(reports.size(), 1);
  }

  void a_timer_handler_that_throws_leaves_the_event_loop_running() {
    // Neither timer fires until QTRY_VERIFY below spins the event loop, so the exception arises
    // inside the loop and not in this function.
    QTimer::singleShot(0, [] { throw std::bad_alloc(); });
    bool later = false;
    QTimer::singleShot(0, [&later] { later = true; });
    QTRY_VERIFY(later);
    QCOMPARE(reports.size(), 1);
  }

 private:
  QStringList reports;
};

int main(int argc, char** argv) {
  GuardedApplication app(argc, argv);
  GuardedApplicationTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "guarded_application_test.moc"

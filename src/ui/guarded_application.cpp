/*
 * Events pass through notify, where a caught exception becomes a text for the replaceable report_.
 */
#include "ui/guarded_application.h"

#include <QMessageBox>
#include <exception>
#include <new>

namespace velk::ui {

GuardedApplication::GuardedApplication(int& argc, char** argv)
    : QApplication(argc, argv),
      report_([](const QString& text) { QMessageBox::critical(nullptr, QStringLiteral("The Velk"), text); }) {
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  // std::bad_alloc derives from std::exception, so its handler has to come first to be reached.
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::bad_alloc&) {
    report_(QStringLiteral("The Velk ran out of memory; the last action was not completed."));
  } catch (const std::exception& failure) {
    report_(QStringLiteral("The last action was not completed: ") + QString::fromUtf8(failure.what()));
  } catch (...) {
    report_(QStringLiteral("The last action was not completed because of an unknown failure."));
  }
  // After a failure the event counts as not handled.
  return false;
}

}  // namespace velk::ui

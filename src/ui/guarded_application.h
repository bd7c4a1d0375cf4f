// The desktop program's application object. An exception that a handler lets escape
// (memory that ran out, or any failure that nothing handled) must not leave Qt's event
// loop, which cannot pass it on: it ends the handling of that one event, with a message,
// and the program goes on.
#pragma once

#include <QApplication>
#include <QString>
#include <functional>

namespace velk::ui {

class GuardedApplication : public QApplication {
 public:
  GuardedApplication(int& argc, char** argv);

  // How a failure is told; a critical message box unless set otherwise.
  void SetReport(std::function<void(const QString&)> report) { report_ = std::move(report); }

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  std::function<void(const QString&)> report_;
};

}  // namespace velk::ui

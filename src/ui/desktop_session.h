// The desktop program around the main window's logic: the design session with its
// recovery file, the title bar, the Edit menu's names, the recent files, and the places
// remembered from one run to the next.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

#include "files/design_session.h"
#include "ui/qt_main_window.h"
#include "ui/settings.h"

namespace velk {
class MainWindow;
class UserDialogs;
}  // namespace velk

namespace velk::ui {

class DesktopSession {
 public:
  // The recovery file is written this long after the last change.
  static constexpr int kRecoveryDelayMs = 300;

  DesktopSession(MainWindow& logic, UserDialogs& dialogs);
  ~DesktopSession();
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;

  QtMainWindow& Window() { return *window_; }
  DesignSession& Session() { return session_; }

  // Once the window shows: start-up, the designs of runs that did not close offered
  // back, then the design file given, if any.
  void Start(const QString& design_file = {});

 private:
  MenuCommands Commands();
  void Update();
  void FillRecent(QMenu& menu);
  void OpenRecent(const QString& file);
  void RememberFolder();

  MainWindow& logic_;
  UserDialogs& dialogs_;
  Settings settings_;
  RecoveryFolder recovery_;
  DesignSession session_;
  std::unique_ptr<QtMainWindow> window_;
  QTimer recovery_timer_;
};

// "Vehicle Name (design.vlk)[*] - The Velk", or "(untitled)" for a design without a file.
QString DesignTitle(const QString& name, const QString& file);

}  // namespace velk::ui

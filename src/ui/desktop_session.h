// The desktop program around the main window's logic: the design session with its
// recovery file, the title bar, the Edit menu's names, the status bar's confirmations,
// the recent files, and the places remembered from one run to the next (the window's,
// fitted into the screen, and its splitters'), and the Catalogue Problems panel with
// the count of the catalogue's errors in the status bar, and the catalogue read again
// when its files change or the user asks.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "files/design_session.h"
#include "ui/catalogue_reading.h"
#include "ui/catalogue_watcher.h"
#include "ui/qt_main_window.h"
#include "ui/settings.h"
#include "workspace/breakdown.h"

class QAction;
class QLabel;
class QPushButton;

namespace velk {
class DesignEditor;
class UserDialogs;
}  // namespace velk

namespace velk::ui {

class CatalogueProblemsPanel;
class ComparisonDialog;
class Sheet;

class DesktopSession {
 public:
  // The recovery file is written this long after the last change.
  static constexpr int kRecoveryDelayMs = 300;

  // With a sheet, the window has its print, PDF and view commands, and the sheet follows
  // the window.
  DesktopSession(DesignEditor& logic, UserDialogs& dialogs, Sheet* sheet = nullptr);
  ~DesktopSession();
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;

  QtMainWindow& Window() { return *window_; }
  DesignSession& Session() { return session_; }
  CatalogueProblemsPanel& Problems() { return *problems_; }
  CatalogueWatcher& Watcher() { return watcher_; }

  // Books > Reload Catalogue: the catalogue read again on a thread of its own, then the
  // design put back on it, with what it lost told in the panel.
  void ReloadCatalogue();

  // Once the window shows: start-up, the designs of runs that did not close offered
  // back, then the design file given, if any.
  void Start(const QString& design_file = {});

 private:
  MenuCommands Commands();
  // View > Cost Breakdown, which lays out the recorded cost steps.
  void AddCostBreakdown();
  // View > Compare, the window's design beside saved designs the user chooses; one
  // comparison at a time, following the window's edits.
  void AddComparison();
  void Compare();
  // The chosen modifications' rows drawn with their levels, contributions and marks, told
  // again after each recalculation and once the previews of what fits are done.
  void AddChosenModRows();
  void ShowChosenModRows();
  void ConfirmSaved();
  void Update();
  void ShowRecoveryFailure();
  void FillRecent(QMenu& menu);
  void OpenRecent(const QString& file);
  void RememberFolder();
  void AddProblemsPanel();
  void ShowCatalogueErrors(int errors);
  // The catalogue was read (start-up, the book manager, a reload): its check for the
  // panel, and its files watched.
  void CatalogueLoaded();
  // What a design put back quietly had to leave out, once in the panel and in the status
  // bar, after the confirmation done, if any.
  void TellLeftOut(const std::vector<std::string>& left_out, const QString& done = {});
  // A reload's catalogue is in: the design goes back on it, unless a dialog is open,
  // under which the design may be half applied; it is read again a moment later then.
  void CatalogueRead(Catalogue read);

  DesignEditor& logic_;
  // How each recalculation reached the values, which their tooltips tell.
  BreakdownRecorder breakdown_;
  UserDialogs& dialogs_;
  Sheet* sheet_;
  Settings settings_;
  RecoveryFolder recovery_;
  DesignSession session_;
  std::unique_ptr<QtMainWindow> window_;
  // Edit > Undo and Redo, named after the steps they take back and forth.
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;
  // "Crash recovery is off" in the status bar, once a recovery file could not be written.
  QLabel* recovery_notice_ = nullptr;
  QTimer recovery_timer_;
  CatalogueProblemsPanel* problems_ = nullptr;  // owned by the window
  QPointer<ComparisonDialog> comparison_;         // owned by the window, gone once closed
  // "2 catalogue errors" in the status bar; it opens the panel.
  QPushButton* catalogue_errors_ = nullptr;
  CatalogueWatcher watcher_;
  CatalogueReading reading_;
};

// "Vehicle Name (design.vlk)[*] - The Velk", or "(untitled)" for a design without a file.
QString DesignTitle(const QString& name, const QString& file);

}  // namespace velk::ui

// The Catalogue Problems panel: what the catalogue checker found at each loading of the
// catalogue, the newest loading first, and what a reload could not put back into the
// design. A finding opens in the user's editor at its line and column, and its place can
// be copied as FILE:LINE:COLUMN. The check runs beside the window, so that a large catalogue does not
// hold it up; while the user points at a row, the rows that come and go around it leave
// it where it is.
#pragma once

#include <QDockWidget>
#include <QString>
#include <deque>
#include <filesystem>
#include <memory>
#include <stop_token>
#include <vector>

#include "catalogue/finding.h"

class QThread;
class QTreeWidget;
class QTreeWidgetItem;

namespace velk::ui {

class CatalogueProblemsPanel : public QDockWidget {
  Q_OBJECT

 public:
  // The loadings kept; older ones go.
  static constexpr int kLoadsKept = 10;

  explicit CatalogueProblemsPanel(QWidget* parent = nullptr);
  ~CatalogueProblemsPanel() override;

  // Starts a new loading's entry and checks the books of the folder for it; a check
  // asked for while one runs follows it.
  void Check(const std::filesystem::path& program_folder);
  // Findings of the newest loading that did not come from the checker.
  void AddToNewest(const std::vector<Finding>& findings);

  // The errors of the newest loading, once its check has ended.
  int NewestErrors() const { return newest_errors_; }
  bool Checking() const { return checking_ != nullptr; }
  QTreeWidget* Tree() const { return tree_; }

  // The command that opens a book, with %f, %l and %c; empty for the desktop's handler.
  void SetEditorCommand(const QString& command) { editor_command_ = command; }
  QString EditorCommand() const { return editor_command_; }
  // The place of the current finding as FILE:LINE:COLUMN, on the clipboard.
  void CopyLocation();
  // Opens the finding's book at its line and column; false when it names no book or nothing ran.
  bool OpenFinding(const QTreeWidgetItem* item);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  void ErrorsCounted(int errors);
  // The user asked for another editor command (the context menu).
  void EditorCommandChosen(const QString& command);
  // A book could not be opened.
  void OpenFailed(const QString& file);

 private:
  struct Loading {
    std::filesystem::path folder;
    QTreeWidgetItem* entry;
  };

  // Makes a change to the rows: the row under the pointer stays where it is, and with
  // the pointer elsewhere the newest loading is shown.
  template <typename Change>
  void ChangeRows(Change change);
  void ShowNewest();
  void StartCheck();
  void CheckEnded();
  // "Catalogue loaded at 14:02:11: 2 errors, 1 warning, 6 findings in all".
  void TitleWithCounts(QTreeWidgetItem* entry);
  void AddFindings(QTreeWidgetItem* entry, const std::filesystem::path& folder, const std::vector<Finding>& findings);
  void CountNewest();
  void DropOldLoadings();
  void ChooseEditorCommand();

  QTreeWidget* tree_;
  QString editor_command_;
  // The loadings whose checks have not ended, the one checking first.
  std::deque<Loading> waiting_;
  QThread* checking_ = nullptr;
  std::stop_source stopping_;
  std::shared_ptr<std::vector<Finding>> checked_;
  int newest_errors_ = 0;
  // A loading came while the pointer was over the rows: shown when the pointer leaves.
  bool newest_unseen_ = false;
};

// "Core.dat:12:7"; without the column, or the line, that is not known.
QString LocationText(const Finding& finding);

}  // namespace velk::ui

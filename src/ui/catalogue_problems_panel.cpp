/*
 * Checks each loading of the catalogue on a worker thread, one loading at a time, and lists the
 * findings in a tree with a top-level entry for each loading. Check inserts the entry and queues
 * it in waiting_, StartCheck runs the front of that queue, and CheckEnded fills in the entry on
 * the window's thread and starts the next. Rows are added and dropped inside ChangeRows, which
 * holds the row under the pointer still. A finding's row carries its path and place as item data,
 * and copying and opening work from that data alone.
 */
#include "ui/catalogue_problems_panel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QEvent>
#include <QHeaderView>
#include <QInputDialog>
#include <QMenu>
#include <QPersistentModelIndex>
#include <QScrollBar>
#include <QThread>
#include <QTime>
#include <QTreeWidget>

#include "ui/editor_command.h"
#include "ui/file_text.h"
#include "workspace/catalogue_check.h"

namespace velk::ui {
namespace {

enum Column { kWhere, kSeverity, kReason };
// Each finding's row keeps its book's whole path, its line and its column.
constexpr int kFileRole = Qt::UserRole;
constexpr int kLineRole = Qt::UserRole + 1;
constexpr int kColumnRole = Qt::UserRole + 2;

// FILE:LINE:COLUMN as compilers write it, so that editors and terminals follow it.
QString PlaceText(const QString& file, int line, int column) {
  // Zero or less stands for not known, and a column without a line is left out.
  if (line <= 0) return file;
  return column > 0 ? QStringLiteral("%1:%2:%3").arg(file).arg(line).arg(column)
                    : QStringLiteral("%1:%2").arg(file).arg(line);
}

// "Catalogue loaded at 14:02:11" and what stands after it.
QString LoadingTitle(const QString& state) {
  return QStringLiteral("Catalogue loaded at %1%2").arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")), state);
}

QString Counted(int count, const char* one, const char* many) {
  return QStringLiteral("%1 %2").arg(count).arg(QString::fromLatin1(count == 1 ? one : many));
}

}  // namespace

QString LocationText(const Finding& finding) {
  return PlaceText(FromFileText(finding.place.file), finding.place.line, finding.place.column);
}

CatalogueProblemsPanel::CatalogueProblemsPanel(QWidget* parent)
    : QDockWidget(QStringLiteral("Catalogue Problems"), parent), tree_(new QTreeWidget(this)) {
  setObjectName(QStringLiteral("CatalogueProblems"));
  tree_->setObjectName(QStringLiteral("CatalogueProblemsList"));
  tree_->setAccessibleName(QStringLiteral("Catalogue problems"));
  tree_->setHeaderLabels({QStringLiteral("Where"), QStringLiteral("Severity"), QStringLiteral("Reason")});
  tree_->setRootIsDecorated(true);
  tree_->setUniformRowHeights(true);
  // The row under the pointer is kept in place by the pixels that came above it.
  tree_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  tree_->viewport()->installEventFilter(this);
  tree_->header()->setSectionResizeMode(kWhere, QHeaderView::ResizeToContents);
  tree_->header()->setSectionResizeMode(kSeverity, QHeaderView::ResizeToContents);
  tree_->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* copy = new QAction(QStringLiteral("&Copy Location"), tree_);
  copy->setObjectName(QStringLiteral("copyLocation"));
  copy->setShortcut(QKeySequence::Copy);
  // The copy key acts here only while the tree has the focus, and stays free for the other fields
  // of the window.
  copy->setShortcutContext(Qt::WidgetShortcut);
  connect(copy, &QAction::triggered, this, &CatalogueProblemsPanel::CopyLocation);
  auto* open = new QAction(QStringLiteral("&Open in Editor"), tree_);
  open->setObjectName(QStringLiteral("openInEditor"));
  connect(open, &QAction::triggered, this, [this] { OpenFinding(tree_->currentItem()); });
  auto* choose = new QAction(QStringLiteral("&Editor Command..."), tree_);
  choose->setObjectName(QStringLiteral("chooseEditorCommand"));
  connect(choose, &QAction::triggered, this, &CatalogueProblemsPanel::ChooseEditorCommand);
  tree_->addActions({open, copy, choose});
  connect(tree_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { OpenFinding(item); });
  setWidget(tree_);
}

// A check still running ends before its panel, since it writes into the panel's
// findings; it is told to stop, so that closing the program does not wait for its trials.
CatalogueProblemsPanel::~CatalogueProblemsPanel() {
  if (!checking_) return;
  stopping_.request_stop();
  // The finished signal can no longer reach CheckEnded, so the thread is deleted here, once it has
  // ended.
  checking_->wait();
  delete checking_;
}

// A loading comes while the user may be aiming at a finding: were the rows to move
// between the two clicks of a double-click, another book or line would open.
template <typename Change>
void CatalogueProblemsPanel::ChangeRows(Change change) {
  QWidget* rows = tree_->viewport();
  const bool pointing = rows->underMouse();
  // A persistent index follows its row through insertions and becomes invalid if the row is
  // deleted.
  const QPersistentModelIndex pointed = pointing ? tree_->indexAt(rows->mapFromGlobal(QCursor::pos())) : QModelIndex();
  const int pointed_top = tree_->visualRect(pointed).top();
  change();
  if (!pointing) {
    ShowNewest();
    return;
  }
  newest_unseen_ = true;
  if (pointed.isValid()) {
    QScrollBar* scroll = tree_->verticalScrollBar();
    // A row at 40 pixels with 60 pixels of new rows above it now lies at 100; scrolling on by 60
    // brings it back to 40.
    scroll->setValue(scroll->value() + tree_->visualRect(pointed).top() - pointed_top);
  }
}

void CatalogueProblemsPanel::ShowNewest() {
  newest_unseen_ = false;
  if (tree_->topLevelItemCount() > 0) tree_->scrollToItem(tree_->topLevelItem(0), QAbstractItemView::PositionAtTop);
}

bool CatalogueProblemsPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tree_->viewport() && event->type() == QEvent::Leave && newest_unseen_) ShowNewest();
  return QDockWidget::eventFilter(watched, event);
}

void CatalogueProblemsPanel::Check(const std::filesystem::path& program_folder) {
  auto* entry = new QTreeWidgetItem({LoadingTitle(QStringLiteral(" (checking...)"))});
  entry->setFirstColumnSpanned(true);
  ChangeRows([&] {
    tree_->insertTopLevelItem(0, entry);
    entry->setExpanded(true);
    // The new entry is not in waiting_ yet, but at row 0 it is out of reach of DropOldLoadings.
    DropOldLoadings();
  });
  waiting_.push_back({program_folder, entry});
  newest_errors_ = 0;
  if (!checking_) StartCheck();
}

// waiting_ must not be empty. The thread gets its own share of the findings and a copy of the
// folder, so the queue may grow while it runs.
void CatalogueProblemsPanel::StartCheck() {
  checked_ = std::make_shared<std::vector<Finding>>();
  checking_ = QThread::create([findings = checked_, folder = waiting_.front().folder, stop = stopping_.get_token()] {
    *findings = CheckCatalogue(folder, stop);
  });
  // The signal is emitted on the worker thread; the panel lives on the window's, so Qt queues the
  // call there and CheckEnded may touch the tree.
  connect(checking_, &QThread::finished, this, &CatalogueProblemsPanel::CheckEnded);
  checking_->start();
}

void CatalogueProblemsPanel::CheckEnded() {
  checking_->deleteLater();
  checking_ = nullptr;
  // A copy, for pop_front destroys the original. Popping before ChangeRows lets DropOldLoadings
  // delete this entry too, so the entry must not be used after that call.
  const Loading done = waiting_.front();
  waiting_.pop_front();
  // The loading may be the oldest, dropped after its title.
  ChangeRows([&] {
    AddFindings(done.entry, done.folder, *checked_);
    TitleWithCounts(done.entry);
    // A loading that came during the check has its own count to follow, so an older one reports
    // none.
    if (done.entry == tree_->topLevelItem(0)) CountNewest();
    DropOldLoadings();
  });
  checked_.reset();
  if (!waiting_.empty()) StartCheck();
}

// Counts the rows rather than the checker's findings, so those put in by AddToNewest during the
// check are included. Other severities show only in the total: 2 errors and 1 warning among 6 rows
// leave 3 such.
void CatalogueProblemsPanel::TitleWithCounts(QTreeWidgetItem* entry) {
  int errors = 0, warnings = 0;
  for (int i = 0; i < entry->childCount(); ++i) {
    const QString severity = entry->child(i)->text(kSeverity);
    errors += severity == QLatin1String("error");
    warnings += severity == QLatin1String("warning");
  }
  entry->setText(kWhere, LoadingTitle(QStringLiteral(": %1, %2, %3 in all")
                                           .arg(Counted(errors, "error", "errors"),
                                                Counted(warnings, "warning", "warnings"),
                                                Counted(entry->childCount(), "finding", "findings"))));
}

void CatalogueProblemsPanel::AddToNewest(const std::vector<Finding>& findings) {
  if (tree_->topLevelItemCount() == 0) return;
  QTreeWidgetItem* newest = tree_->topLevelItem(0);
  // A finding of no book needs no folder.
  ChangeRows([&] { AddFindings(newest, {}, findings); });
  // While the newest entry still waits for its check, CheckEnded will count these rows with the
  // rest; counting now would report a number too early.
  if (waiting_.empty() || waiting_.back().entry != newest) CountNewest();
}

void CatalogueProblemsPanel::AddFindings(QTreeWidgetItem* entry, const std::filesystem::path& folder,
                                         const std::vector<Finding>& findings) {
  for (const Finding& finding : findings) {
    auto* row = new QTreeWidgetItem(entry, {LocationText(finding), QString::fromUtf8(SeverityName(finding.severity)),
                                            FromFileText(finding.reason)});
    row->setToolTip(kReason, row->text(kReason));
    // A row without a file keeps no data, which CopyLocation and OpenFinding take as nothing to
    // act on.
    if (!finding.place.file.empty()) {
      // The path's bytes as the loader opened the book, whatever their encoding.
      row->setData(kWhere, kFileRole, QByteArray::fromStdString((folder / finding.place.file).native()));
      row->setData(kWhere, kLineRole, finding.place.line);
      row->setData(kWhere, kColumnRole, finding.place.column);
    }
  }
}

// Starts from zero each time, so repeated calls do not add up, and reports even when there are no
// errors.
void CatalogueProblemsPanel::CountNewest() {
  QTreeWidgetItem* newest = tree_->topLevelItem(0);
  newest_errors_ = 0;
  for (int i = 0; newest && i < newest->childCount(); ++i)
    newest_errors_ += newest->child(i)->text(kSeverity) == QLatin1String("error");
  emit ErrorsCounted(newest_errors_);
}

// Only loadings whose check has ended go; the others are still written into.
void CatalogueProblemsPanel::DropOldLoadings() {
  // From the last row up, so that a deletion does not shift the rows still to be looked at: of 12
  // entries, rows 11 and 10 may go. A waiting entry stays past the limit until a later call.
  for (int i = tree_->topLevelItemCount() - 1; i >= kLoadsKept; --i) {
    QTreeWidgetItem* entry = tree_->topLevelItem(i);
    const bool waiting =
        std::any_of(waiting_.begin(), waiting_.end(), [entry](const Loading& loading) { return loading.entry == entry; });
    if (!waiting) delete entry;
  }
}

void CatalogueProblemsPanel::CopyLocation() {
  const QTreeWidgetItem* item = tree_->currentItem();
  if (!item || item->data(kWhere, kFileRole).isNull()) return;
  QApplication::clipboard()->setText(
      PlaceText(FromFileText(item->data(kWhere, kFileRole).toByteArray().toStdString()),
                item->data(kWhere, kLineRole).toInt(), item->data(kWhere, kColumnRole).toInt()));
}

// A row that names no book gives false without a signal; OpenFailed is for an attempt that failed.
// The path goes to the editor as its stored bytes and becomes text only for the signal.
bool CatalogueProblemsPanel::OpenFinding(const QTreeWidgetItem* item) {
  if (!item || item->data(kWhere, kFileRole).isNull()) return false;
  const std::string file = item->data(kWhere, kFileRole).toByteArray().toStdString();
  const int line = item->data(kWhere, kLineRole).toInt();
  if (OpenInEditor(editor_command_, file, line, item->data(kWhere, kColumnRole).toInt())) return true;
  emit OpenFailed(FromFileText(file));
  return false;
}

void CatalogueProblemsPanel::ChooseEditorCommand() {
  bool chosen = false;
  const QString command = QInputDialog::getText(
      this, QStringLiteral("Editor Command"),
      QStringLiteral("The command that opens a book at a line, with %f for the file, %l for the line and %c for\n"
                     "the column (for example: kate --line %l --column %c %f). Empty for the desktop's own\n"
                     "handler, without a line."),
      QLineEdit::Normal, editor_command_, &chosen);
  // Cancelling also gives an empty text, which as a choice means the desktop's handler; only the
  // flag tells the two apart.
  if (!chosen) return;
  editor_command_ = command.trimmed();
  emit EditorCommandChosen(editor_command_);
}

}  // namespace velk::ui

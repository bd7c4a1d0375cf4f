/*
 * Joins the design session, the main window, the settings, the recovery timer and the catalogue's
 * watcher and panel through callbacks. A change in the session arrives at Update, which brings the
 * title, Undo and Redo, the recovery notice and the views of the recorded steps up to date. A
 * catalogue reload goes from ReloadCatalogue through the reading to CatalogueRead, then to
 * CatalogueLoaded, which checks and watches the files anew. The constructor wires these parts;
 * Start queues the start-up for the event loop. Many callbacks hold this, so the object must stay
 * where it was built.
 */
#include "ui/desktop_session.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>

#include "files/design_file_column.h"
#include "files/file_dialog.h"
#include "files/html_export.h"
#include "ui/catalogue_problems_panel.h"
#include "ui/chosen_mod_rows.h"
#include "ui/comparison_dialog.h"
#include "ui/cost_breakdown_dialog.h"
#include "ui/file_dialog_options.h"
#include "ui/file_text.h"
#include "ui/logic_commands.h"
#include "ui/program_title.h"
#include "ui/recovery_location.h"
#include "ui/shown_text.h"
#include "ui/sheet.h"
#include "ui/value_steps.h"
#include "ui/window_placement.h"
#include "ui/window_status.h"
#include "workspace/design_editor.h"

namespace velk::ui {
namespace {

// The splitters whose positions are kept from one run to the next.
constexpr const char* kKeptSplitters[] = {"SideSplitter", "ListSplitter"};
// A design may name millions of entries: the panel names the first ones and counts the rest.
constexpr std::size_t kLeftOutNamed = 20;

// Keeps the order of left_out. With 23 entries the result is 20 named warnings and one more that
// says "3 more entries of the design were left out"; an empty list gives no findings.
std::vector<Finding> LeftOutFindings(const std::vector<std::string>& left_out) {
  std::vector<Finding> findings;
  for (std::size_t i = 0; i < left_out.size() && i < kLeftOutNamed; ++i) {
    findings.push_back({{}, Severity::Warning, left_out[i] + ": the catalogue does not hold it"});
  }
  // Strictly more: at exactly 20 the loop has named them all, and a line about 0 more would be
  // noise. The test also keeps the unsigned subtraction below from wrapping round.
  if (left_out.size() > kLeftOutNamed) {
    findings.push_back(
        {{},
         Severity::Warning,
         std::to_string(left_out.size() - kLeftOutNamed) + " more entries of the design were left out"});
  }
  return findings;
}

// Expects a count of at least 1, which TellLeftOut ensures by returning early for an empty list. 1
// gives "1 entry of the design is", 3 gives "3 entries of the design are", both with the same
// ending.
QString LeftOutStatus(std::size_t count) {
  return (count == 1 ? QStringLiteral("1 entry of the design is")
                     : QString::number(count) + QStringLiteral(" entries of the design are")) +
         QStringLiteral(" not in the catalogue; Save asks for a file name");
}

}  // namespace

QString DesignTitle(const QString& name, const QString& file) {
  const QString shown_file =
      file.isEmpty() ? QStringLiteral("untitled") : Shortened(QFileInfo(file).fileName(), kShownNameLength);
  // Qt replaces [*] with its mark for unsaved changes while the window is set as modified and
  // drops it otherwise. The three texts go in through a single arg call, so a "%2" within a
  // design's name stays as typed.
  return QStringLiteral("%1 (%2)[*] - %3").arg(Shortened(name, kShownNameLength), shown_file, ProgramTitle());
}

// The members' order in the class matters here: the session takes the address of recovery_, and
// Commands() uses session_, logic_ and sheet_ while window_ is still being made. The two actions
// are looked up in the finished window and stay null if it has none by those names.
DesktopSession::DesktopSession(DesignEditor& logic, UserDialogs& dialogs, Sheet* sheet)
    : logic_(logic),
      dialogs_(dialogs),
      sheet_(sheet),
      recovery_(ThisProcessRecoveryFolder()),
      session_(logic, &recovery_),
      window_(std::make_unique<QtMainWindow>(logic.Window(), Commands(), &logic)),
      undo_(window_->findChild<QAction*>(QStringLiteral("editUndo"))),
      redo_(window_->findChild<QAction*>(QStringLiteral("editRedo"))) {
  // The user's own size and place, fitted to this screen when it was kept on a larger
  // one; the first window takes the whole screen.
  const bool first_window = settings_.WindowGeometry().isEmpty();
  if (first_window) {
    FillScreen(*window_);
  } else {
    window_->restoreGeometry(settings_.WindowGeometry());
    FitIntoScreen(*window_);
  }
  // Once laid out at its size, so that the splitters take back exactly their places.
  // The first window fills the screen again once its real frame is known, unless it was
  // given another size meanwhile.
  window_->WhenFirstShown([this, filled = first_window ? window_->size() : QSize()] {
    // For a restored window filled is QSize(), which is -1 by -1 and so equals no real window's
    // size; the kept geometry is then left alone.
    if (window_->size() == filled && !window_->isMaximized() && !window_->isFullScreen()) FillScreen(*window_);
    for (const char* name : kKeptSplitters) {
      auto* splitter = window_->findChild<QSplitter*>(QString::fromLatin1(name));
      const QByteArray state = settings_.SplitterState(QString::fromLatin1(name));
      if (splitter && !state.isEmpty()) splitter->restoreState(state);
    }
  });
  const QString last_folder = settings_.LastFolder();
  // A file name that is already remembered wins. The added slash marks the text as a folder
  // without a file: "/home/a" becomes "/home/a/", from which RememberFolder gets "/home/a" again
  // instead of "/home".
  if (logic_.remembered_file_name.empty() && !last_folder.isEmpty()) {
    logic_.remembered_file_name = (last_folder + QLatin1Char('/')).toStdString();
  }

  // Update starts the timer again while recovery is due, and starting a running timer begins its
  // wait afresh. Changes 100 ms apart thus lead to one write after the last of them.
  recovery_timer_.setSingleShot(true);
  recovery_timer_.setInterval(kRecoveryDelayMs);
  QObject::connect(&recovery_timer_, &QTimer::timeout, [this] { session_.WriteRecovery(); });
  // Set once window_ exists, because Update uses the window without a test.
  session_.on_change = [this] { Update(); };
  session_.on_file_used = [this](const std::filesystem::path& file) {
    settings_.AddRecentFile(QString::fromStdString(file.string()));
  };
  window_->SetCloseGuard([this] {
    if (!session_.Close()) return false;
    // Reached only when the session agreed to close; a write still pending must not run after
    // that. A refusal above leaves the timer going and the places unsaved.
    recovery_timer_.stop();
    settings_.SetWindowGeometry(window_->saveGeometry());
    for (const char* name : kKeptSplitters) {
      if (auto* splitter = window_->findChild<QSplitter*>(QString::fromLatin1(name))) {
        settings_.SetSplitterState(QString::fromLatin1(name), splitter->saveState());
      }
    }
    return true;
  });
  window_->SetDropHandler([this](const QString& file) {
    session_.OpenFile(file.toStdString());
    RememberFolder();
  });
  if (sheet_) sheet_->Attach(*window_);
  AddProblemsPanel();
  // Not under a question or a file dialog: the design may be half applied there.
  watcher_.on_changed = [this] {
    if (QApplication::activeModalWidget()) return false;
    ReloadCatalogue();
    return true;
  };
  // Handed over before the Update below, which shows steps from this recorder. The destructor
  // takes it back.
  logic_.RecordBreakdown(&breakdown_);
  AddCostBreakdown();
  AddComparison();
  AddChosenModRows();
  Update();
}

void DesktopSession::AddCostBreakdown() {
  QMenu* view = window_->menuBar()->findChild<QMenu*>(QStringLiteral("menuView"), Qt::FindDirectChildrenOnly);
  if (!view) return;
  QAction* show = view->addAction(QStringLiteral("&Cost Breakdown"));
  show->setObjectName(QStringLiteral("viewCostBreakdown"));
  QObject::connect(show, &QAction::triggered, window_.get(), [this] {
    // Built anew at each opening, so it shows the latest recorded steps. It is modal and copies
    // them as text, so unlike the comparison it has no refresh in Update.
    CostBreakdownDialog dialog(window_.get(), breakdown_);
    dialog.exec();
  });
}

void DesktopSession::AddComparison() {
  QMenu* view = window_->menuBar()->findChild<QMenu*>(QStringLiteral("menuView"), Qt::FindDirectChildrenOnly);
  if (!view) return;
  QAction* compare = view->addAction(QStringLiteral("Co&mpare..."));
  compare->setObjectName(QStringLiteral("viewCompare"));
  QObject::connect(compare, &QAction::triggered, window_.get(), [this] { Compare(); });
}

// A file that cannot be read whole is told and left out of the comparison.
void DesktopSession::Compare() {
  FileDialogSettings open = PrepareFileDialog(logic_, false, ".vlk", 1, kOpenFileFlags | kAllowMultiSelect);
  open.title = "Choose Designs to Compare";
  const std::vector<std::string> chosen = dialogs_.ChooseFiles(open);
  if (chosen.empty()) return;
  std::vector<DesignColumn> saved;
  std::string failures;
  for (const std::string& file : chosen) {
    DesignFileColumn read = ReadDesignColumn(logic_, file);
    if (read.column) {
      saved.push_back(std::move(*read.column));
    } else {
      failures += (failures.empty() ? "" : "\n") + read.failure;
    }
  }
  if (!failures.empty()) dialogs_.Message(failures);
  if (saved.empty()) return;
  // The old comparison is closed only now that a new one has columns to show: a cancelled choice,
  // or a choice in which no file could be read, leaves it open.
  if (comparison_) comparison_->close();
  comparison_ = new ComparisonDialog(logic_, std::move(saved), window_.get());
  comparison_->show();
}

// Prepares the list's drawing once; what the rows say is set by ShowChosenModRows, again and
// again. A window without the list or without the view of what fits goes without that part.
void DesktopSession::AddChosenModRows() {
  if (auto* mods = window_->Binding().As<QListWidget>("Mods")) DrawChosenMods(*mods);
  if (WhatFitsView* what_fits = window_->WhatFits()) {
    QObject::connect(what_fits, &WhatFitsView::PreviewsShown, window_.get(), [this] { ShowChosenModRows(); });
  }
}

void DesktopSession::ShowChosenModRows() {
  if (auto* mods = window_->Binding().As<QListWidget>("Mods")) {
    ShowChosenMods(*mods, logic_, breakdown_, window_->WhatFits());
  }
}

// The window goes first: its binding must not outlive the session's observer.
DesktopSession::~DesktopSession() {
  // The editor is only referenced here and may live on, so it has to let go of breakdown_ before
  // that member is destroyed.
  logic_.RecordBreakdown(nullptr);
  window_.reset();
}

// The path is made absolute at once, against the folder that is current at the call, and not later
// when the queued work runs. The order inside counts: the catalogue's check comes before
// TellLeftOut, which adds to the panel's newest loading, and the given file is opened last.
void DesktopSession::Start(const QString& design_file) {
  const QString file = design_file.isEmpty() ? QString() : QFileInfo(design_file).absoluteFilePath();
  QTimer::singleShot(0, window_.get(), [this, file] {
    session_.StartUp();
    CatalogueLoaded();
    TellLeftOut(session_.OfferRecovery());
    if (!file.isEmpty()) session_.OpenFile(file.toStdString());
  });
}

// Called while window_ is still being constructed, so the body must not touch the window itself.
// The lambdas reach it through this when a command is run, by which time it is there.
MenuCommands DesktopSession::Commands() {
  CommandReports reports;
  reports.page_written = [this](const QString& page) { window_->Status().ShowPageWritten(page); };
  reports.pdf_written = [this](const QString& pdf) {
    window_->Status().ShowMessage(QStringLiteral("PDF written: ") + pdf);
  };
  reports.images_written = [this](const QStringList& images) {
    window_->Status().ShowMessage(ImagesWrittenText(images));
  };
  MenuCommands commands = SessionCommands(session_, logic_, sheet_, reports);
  // A save says so in the status bar; a cancelled one says nothing.
  commands.save_design = [this] {
    if (session_.Save()) ConfirmSaved();
  };
  commands.save_design_as = [this] {
    if (session_.SaveAs()) ConfirmSaved();
  };
  // The commands with file dialogs leave their folder for the next run.
  for (auto* command : {&commands.open_design, &commands.save_design, &commands.save_design_as,
                        &commands.export_html, &commands.export_pdf, &commands.export_designs_pdf,
                        &commands.export_image}) {
    // An empty command stays empty. Wrapped, it would look like one that can be run, and calling
    // the empty function inside would throw std::bad_function_call. The loop follows the two save
    // commands above so that it wraps their confirming forms.
    if (!*command) continue;
    *command = [this, run = std::move(*command)] {
      run();
      RememberFolder();
    };
  }
  commands.copy_design_text = [this, copy = std::move(commands.copy_design_text)] {
    copy();
    window_->Status().ShowMessage(QStringLiteral("Design copied as text"));
  };
  commands.fill_recent = [this](QMenu& menu) { FillRecent(menu); };
  commands.reload_catalogue = [this] { ReloadCatalogue(); };
  commands.undo = [this] { TellLeftOut(session_.Undo()); };
  commands.redo = [this] { TellLeftOut(session_.Redo()); };
  // A question answered No reads no catalogue, and the panel gets no loading.
  commands.manage_books = [this] {
    if (!session_.ManageBooks()) return;
    reading_.Drop();  // read before the books in use changed
    CatalogueLoaded();
  };
  return commands;
}

void DesktopSession::ConfirmSaved() {
  window_->Status().ShowMessage(QStringLiteral("Saved ") +
                                QFileInfo(QString::fromStdString(session_.File().string())).fileName());
}

void DesktopSession::Update() {
  window_->setWindowTitle(DesignTitle(FromFileText(session_.Name()), QString::fromStdString(session_.File().string())));
  // Shows or hides the mark at the title's [*], which DesignTitle put there a line earlier.
  window_->setWindowModified(session_.Modified());
  const DesignHistory& history = session_.History();
  auto name = [](QAction* item, const char* verb, const std::string& label) {
    if (!item) return;
    // An empty label means there is no step to take: the item is greyed and reads just "&Undo".
    // With the label "Raise level" it would read "&Undo Raise level".
    item->setEnabled(!label.empty());
    item->setText(label.empty() ? QString::fromLatin1(verb)
                                : QString::fromLatin1(verb) + QLatin1Char(' ') +
                                      Shortened(FromFileText(label), kShownNameLength));
  };
  name(undo_, "&Undo", history.UndoLabel());
  name(redo_, "&Redo", history.RedoLabel());
  ShowRecoveryFailure();
  if (session_.RecoveryDue()) recovery_timer_.start();
  ShowValueSteps(window_->Binding(), breakdown_);
  ShowChosenModRows();
  if (comparison_) comparison_->Refresh();
}

// Stays in the status bar for as long as no recovery file can be written; the status bar
// comes only with the first failure.
void DesktopSession::ShowRecoveryFailure() {
  const std::optional<std::string>& failure = session_.RecoveryFailure();
  // Nothing has failed so far, so no label is made. Once made it is kept, hidden while writing
  // works and shown again with the new reason at a later failure.
  if (!failure && !recovery_notice_) return;
  if (!recovery_notice_) {
    recovery_notice_ = new QLabel(QStringLiteral("Crash recovery is off"));
    recovery_notice_->setObjectName(QStringLiteral("recoveryNotice"));
    window_->statusBar()->addPermanentWidget(recovery_notice_);
  }
  recovery_notice_->setToolTip(failure ? FromFileText(*failure) : QString());
  recovery_notice_->setVisible(failure.has_value());
}

void DesktopSession::FillRecent(QMenu& menu) {
  const QStringList files = settings_.RecentFiles();
  for (int i = 0; i < files.size(); ++i) {
    const QString file = files[i];
    // The & makes the number's first digit the entry's key. The path goes in last, so a "%1"
    // within it is not taken for a place to fill.
    QAction* action = menu.addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(Shortened(file, kShownNameLength)));
    // Captures the full path, since the shown one may be shortened, and holds a copy because the
    // list is gone when the entry is chosen. With the action as context the connection ends with
    // the menu entry.
    QObject::connect(action, &QAction::triggered, action, [this, file] { OpenRecent(file); });
  }
}

void DesktopSession::OpenRecent(const QString& file) {
  // Tested before the session is asked, so a vanished file leaves the open design as it is and
  // costs only its place in the list.
  if (!QFileInfo::exists(file)) {
    settings_.RemoveRecentFile(file);
    dialogs_.Message((file + QStringLiteral(" no longer exists. It was taken off the recent files.")).toStdString());
    return;
  }
  session_.OpenFile(file.toStdString());
  RememberFolder();
}

void DesktopSession::RememberFolder() {
  // Without a remembered name the folder kept from an earlier run stays, instead of being replaced
  // by one derived from an empty path.
  if (logic_.remembered_file_name.empty()) return;
  settings_.SetLastFolder(QFileInfo(QString::fromStdString(logic_.remembered_file_name)).absolutePath());
}

void DesktopSession::AddProblemsPanel() {
  problems_ = new CatalogueProblemsPanel(window_.get());
  problems_->SetEditorCommand(settings_.EditorCommand());
  window_->addDockWidget(Qt::BottomDockWidgetArea, problems_);
  problems_->hide();
  QAction* view = problems_->toggleViewAction();
  view->setText(QStringLiteral("Catalogue &Problems"));
  view->setObjectName(QStringLiteral("viewCatalogueProblems"));
  if (auto* menu = window_->menuBar()->findChild<QMenu*>(QStringLiteral("menuView"), Qt::FindDirectChildrenOnly)) {
    menu->addAction(view);
  }
  QObject::connect(problems_, &CatalogueProblemsPanel::ErrorsCounted, problems_,
                   [this](int errors) { ShowCatalogueErrors(errors); });
  QObject::connect(problems_, &CatalogueProblemsPanel::EditorCommandChosen, problems_,
                   [this](const QString& command) { settings_.SetEditorCommand(command); });
  QObject::connect(problems_, &CatalogueProblemsPanel::OpenFailed, problems_, [this](const QString& file) {
    window_->Status().ShowMessage(QStringLiteral("Could not open ") + file);
  });
  // ShowCatalogueErrors writes to this button without a test, so it has to exist before the
  // panel's first Check. That holds because the check comes with CatalogueLoaded, after
  // construction.
  catalogue_errors_ = new QPushButton(window_->statusBar());
  catalogue_errors_->setObjectName(QStringLiteral("catalogueErrors"));
  catalogue_errors_->setFlat(true);
  catalogue_errors_->setToolTip(QStringLiteral("Show the Catalogue Problems panel"));
  catalogue_errors_->hide();
  QObject::connect(catalogue_errors_, &QPushButton::clicked, problems_, [this] {
    problems_->show();
    // Brings the panel to the front when it shares its place with other docked panels as a tab,
    // where show alone could leave it behind.
    problems_->raise();
  });
  window_->statusBar()->addPermanentWidget(catalogue_errors_);
}

// 1 reads "1 catalogue error", 4 reads "4 catalogue errors", and 0 hides the button.
void DesktopSession::ShowCatalogueErrors(int errors) {
  catalogue_errors_->setText(errors == 1 ? QStringLiteral("1 catalogue error")
                                         : QStringLiteral("%1 catalogue errors").arg(errors));
  catalogue_errors_->setVisible(errors > 0);
}

void DesktopSession::CatalogueLoaded() {
  const std::filesystem::path& folder = logic_.catalogue.ProgramFolder;
  problems_->Check(folder);
  // The paths as the loader opened the books: a name's bytes stay as the book line has
  // them, and a file whose name differs in letter case is the one read. A book without
  // a file is watched under its own name, for the file that may come.
  auto file_of = [&folder](std::string_view book) {
    return FindBookFile(folder, book).value_or(BookFile(folder, book));
  };
  std::vector<std::filesystem::path> files{file_of(kMasterBook)};
  // The master file stands in the list as "All".
  for (const auto& book : logic_.catalogue.BooksInUse) {
    // A name that IsSafeBookName refuses is not turned into a path, so it is not watched either.
    // The list is built whole each time, since the books in use may differ from those of the last
    // loading.
    if (book.item != "All" && IsSafeBookName(book.item)) files.push_back(file_of(book.item));
  }
  files.push_back(folder / kTemplateFile);
  watcher_.Watch(std::move(files));
}

void DesktopSession::ReloadCatalogue() {
  reading_.Start(logic_.catalogue.ProgramFolder, [this](Catalogue read) { CatalogueRead(std::move(read)); });
}

void DesktopSession::CatalogueRead(Catalogue read) {
  if (QApplication::activeModalWidget()) {
    // The catalogue just read is dropped, not kept: the later reading also takes in what changed
    // in the files while the dialog was open. This repeats until a reading ends with no dialog
    // showing.
    QTimer::singleShot(CatalogueWatcher::kSettleMs, window_.get(), [this] { ReloadCatalogue(); });
    return;
  }
  // The result is held until CatalogueLoaded has started the panel's new loading; told earlier,
  // the warnings would be added to the one before.
  const std::vector<std::string> left_out = session_.ReloadCatalogue(std::move(read));
  CatalogueLoaded();
  TellLeftOut(left_out, QStringLiteral("Catalogue reloaded"));
}

// With nothing left out and no confirmation given, as after a plain undo, it stays silent. After a
// reload that lost two entries the status starts "Catalogue reloaded; 2 entries of the design are
// not in the catalogue".
void DesktopSession::TellLeftOut(const std::vector<std::string>& left_out, const QString& done) {
  if (left_out.empty()) {
    if (!done.isEmpty()) window_->Status().ShowMessage(done);
    return;
  }
  problems_->AddToNewest(LeftOutFindings(left_out));
  const QString status = LeftOutStatus(left_out.size());
  window_->Status().ShowMessage(done.isEmpty() ? status : done + QStringLiteral("; ") + status);
}

}  // namespace velk::ui

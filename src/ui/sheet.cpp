/*
 * Shows the design's sheet beside the design, as a docked panel, a floating one or a tab, and
 * writes it to paper, PDF or images. Attach has to come first, since ToggleView does nothing
 * without the window it stores. One page widget is made at the first ToggleView and then moved by
 * Place, Dock and ShowAsTab, with as_tab_ and grown_by_ recording where it stands and how much the
 * window was widened for it. Changes of the design start a timer that ends in Refresh, while
 * output of the open design builds its page afresh through PageForPaper, which also loads the
 * renderer.
 */
#include "ui/sheet.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "files/file_dialog.h"
#include "files/output_file.h"
#include "ui/file_dialog_options.h"
#include "ui/qt_dialogs.h"
#include "ui/qt_main_window.h"
#include "ui/settings.h"
#include "ui/sheet_page.h"
#include "ui/sheet_renderer.h"
#include "ui/window_placement.h"
#include "workspace/design_editor.h"

namespace velk::ui {
namespace {

constexpr const char* kPdfExtension = ".pdf";
constexpr const char* kPdfFilter = "PDF Document|*.pdf|All Files|*.*";
constexpr const char* kImageExtension = ".png";
constexpr const char* kImageFilter = "PNG Image|*.png|All Files|*.*";
// The page follows the design this long after the first change of a burst, so that
// one click that recalculates the whole window redraws it once.
constexpr int kRefreshDelayMs = 60;

QString NoticeText(const std::vector<std::string>& messages) {
  QStringList lines;
  for (const std::string& message : messages) lines.append(MessageText(message));
  return lines.join(QLatin1Char('\n'));
}

constexpr double kSmallestZoom = 0.25;

// The most files that the question before replacing names one by one.
constexpr qsizetype kMostNamedFiles = 12;

// The file dialog asked about the file chosen; the later pages' files were never named.
std::optional<std::string> ReplaceImagesQuestion(const QStringList& files) {
  // Starts at 1 because the first file is the one chosen in the dialog; a list of one file
  // therefore raises no question.
  QStringList there;
  for (qsizetype page = 1; page < files.size(); ++page) {
    const QFileInfo file(files[page]);
    // exists() follows a link to its target, so a link that leads nowhere counts only through
    // isSymLink().
    if (file.exists() || file.isSymLink()) there.append(file.fileName());
  }
  if (there.isEmpty()) return std::nullopt;
  // With 15 files found, more is 3: twelve names are listed, then "and 3 more". With 12 or fewer
  // it is zero or below and the list stays whole.
  const qsizetype more = there.size() - kMostNamedFiles;
  if (more > 0) there = there.first(kMostNamedFiles) << QStringLiteral("and %1 more").arg(more);
  return ("The sheet's later pages would replace these files:\n" + there.join(QLatin1Char('\n')) +
          "\nReplace them?").toStdString();
}

}  // namespace

// Fits the page to the view's width without enlarging it. For a page 800 wide, a view of 400 gives
// 0.5, one of 100 gives 0.125 and is raised to 0.25, and one of 1600 stays at 1. A width of zero
// or less, as before the first layout, gives 1 and keeps the division from a zero divisor.
double SheetZoom(int view_width, int page_width) {
  if (view_width <= 0 || page_width <= 0) return 1;
  return std::clamp(static_cast<double>(view_width) / page_width, kSmallestZoom, 1.0);
}

Sheet::Sheet(DesignEditor& logic, UserDialogs& dialogs) : logic_(logic), dialogs_(dialogs) {
  refresh_timer_.setSingleShot(true);
  refresh_timer_.setInterval(kRefreshDelayMs);
  connect(&refresh_timer_, &QTimer::timeout, this, [this] { Refresh(); });
}

// The renderer's views go before the module's objects that drew them.
Sheet::~Sheet() { renderer_.reset(); }

void Sheet::Attach(QtMainWindow& window) {
  window_ = &window;
  // Registered before the menu is looked up, so the page follows the design even where the menu
  // entries are not found.
  window.Binding().AddChangeListener([this](const Control&) { ChangeSeen(); });
  view_action_ = window.findChild<QAction*>(QStringLiteral("viewSheet"));
  if (!view_action_) return;
  view_action_->setCheckable(true);
  auto* menu = window.menuBar()->findChild<QMenu*>(QStringLiteral("menuView"), Qt::FindDirectChildrenOnly);
  if (!menu) return;
  own_window_action_ = new QAction(QStringLiteral("Sheet in Own &Window"), menu);
  own_window_action_->setObjectName(QStringLiteral("viewSheetOwnWindow"));
  own_window_action_->setCheckable(true);
  // Set before the signal is connected, so that restoring the saved choice does not run
  // SetOwnWindow.
  own_window_action_->setChecked(Settings().SheetInOwnWindow());
  connect(own_window_action_, &QAction::toggled, this, [this](bool own) { SetOwnWindow(own); });
  const QList<QAction*> items = menu->actions();
  const qsizetype after = items.indexOf(view_action_);
  // Goes right after the sheet's own entry. If that entry is the last, there is no action to
  // insert before, and a null one appends at the end.
  menu->insertAction(after + 1 < items.size() ? items[after + 1] : nullptr, own_window_action_);
}

// The choice is saved first because Place reads it back from the settings. A sheet that is showing
// is hidden and placed again, so that the window gives back any growth before room is measured
// anew.
void Sheet::SetOwnWindow(bool own) {
  Settings().SetSheetInOwnWindow(own);
  if (!Shown()) return;
  Hide();
  Place();
}

// Loads the renderer at its first use and tries only once: a failure leaves its text in
// renderer_failure_, which blocks further attempts. The fallback text matters for that, since an
// empty one would let every call load again.
SheetRenderer* Sheet::Renderer() {
  if (!renderer_ && renderer_failure_.isEmpty()) {
    renderer_ = LoadSheetRenderer(renderer_failure_);
    if (!renderer_ && renderer_failure_.isEmpty()) renderer_failure_ = QStringLiteral("no renderer");
  }
  return renderer_.get();
}

void Sheet::ToggleView() {
  if (!window_) return;
  if (Shown()) {
    Hide();
    return;
  }
  if (!page_) MakePage();
  Place();
}

// A sheet in a tab counts as shown even while another tab is in front, so ToggleView then removes
// it instead of bringing it forward.
bool Sheet::Shown() const { return as_tab_ || (panel_ && panel_->isVisible()); }

void Sheet::MakePage() {
  page_ = new QWidget(window_);
  page_->setObjectName(QStringLiteral("SheetPage"));
  // Hidden explicitly, because a child that was not would appear together with its parent, before
  // Place has found it a spot.
  page_->hide();
  auto* layout = new QVBoxLayout(page_);
  layout->setContentsMargins(0, 0, 0, 0);
  notice_ = new QLabel(page_);
  notice_->setObjectName(QStringLiteral("SheetNotice"));
  notice_->setWordWrap(true);
  notice_->setTextFormat(Qt::PlainText);
  notice_->setContentsMargins(6, 4, 6, 4);
  layout->addWidget(notice_);
  if (SheetRenderer* renderer = Renderer()) {
    layout->addWidget(renderer->View(), 1);
    // Resizes of the view reach eventFilter, which adapts the zoom to the new width.
    renderer->View()->installEventFilter(this);
    notice_->hide();
  } else {
    notice_->setText(QStringLiteral("The sheet cannot be shown: ") + renderer_failure_);
    layout->addStretch(1);
  }
  // The page follows the design while it shows, and catches up whenever it shows again.
  page_->installEventFilter(this);
}

// Chooses the sheet's place in order: a floating panel beside the window if the setting asks for
// it and there is room, a docked panel in a widened window, a docked panel in the design's spare
// width, and a tab if that width is too small. Expects the page to exist and the sheet to be
// hidden.
void Sheet::Place() {
  QWidget* design = window_->centralWidget();
  // Measured before GrowWindow can widen the window, since KeepDesignWidth later holds the design
  // at this width.
  design_width_ = design ? design->width() : 0;
  const std::optional<QRect> beside = Settings().SheetInOwnWindow() ? RoomBeside() : std::nullopt;
  // Docked: with as much more window where the screen has the room, else taking from the
  // design what it can spare, never lying on top of it.
  const bool grown = !beside && GrowWindow();
  const int docked_width = grown ? kPanelWidth : SpareWidth();
  if (!beside && docked_width < kSmallestPanelWidth && ValueTabs()) {
    ShowAsTab();
    return;
  }
  Dock();
  panel_->setFloating(beside.has_value());
  KeepDesignWidth();
  if (beside) {
    // The room was measured with the window frame included, while setGeometry places the area
    // inside the frame, so the margins come off first.
    panel_->setGeometry(beside->marginsRemoved(FrameMargins(*panel_)));
  } else {
    window_->resizeDocks({panel_}, {docked_width}, Qt::Horizontal);
  }
  panel_->show();
}

void Sheet::Dock() {
  TakeOutOfTabs();
  if (!panel_) {
    panel_ = new QDockWidget(QStringLiteral("Sheet"), window_);
    panel_->setObjectName(QStringLiteral("SheetPanel"));
    window_->addDockWidget(Qt::RightDockWidgetArea, panel_);
    // Hidden before the signals are connected, so this does not reach the handler; Place shows the
    // panel once it has its size.
    panel_->hide();
    connect(panel_, &QDockWidget::visibilityChanged, this, [this] {
      MarkViewAction();
      KeepDesignWidth();
    });
    connect(panel_, &QDockWidget::topLevelChanged, this, [this] { KeepDesignWidth(); });
  }
  // After a time as a tab the page belongs to the tab widget, and setWidget takes it back.
  if (panel_->widget() != page_) panel_->setWidget(page_);
  // MakePage hid the page explicitly, so showing the panel alone would leave it empty.
  page_->show();
}

// Needs the value tabs to exist, which Place checks before calling.
void Sheet::ShowAsTab() {
  QTabWidget* tabs = ValueTabs();
  if (panel_) panel_->hide();
  tabs->setCurrentIndex(tabs->addTab(page_, QStringLiteral("Sheet")));
  as_tab_ = true;
  // Where the design scrolls (a large scale on a small screen), it shows the page from
  // its top left, with the tabs.
  auto* design = window_->findChild<QScrollArea*>(QStringLiteral("DesignArea"));
  if (design && design->widget() && design->widget()->isAncestorOf(tabs)) {
    const QPoint corner = tabs->mapTo(design->widget(), QPoint());
    // The far corner is brought into view first and the top left last, so that the top left wins
    // where both do not fit.
    design->ensureVisible(corner.x() + tabs->width(), corner.y() + tabs->height(), 0, 0);
    design->ensureVisible(corner.x(), corner.y(), 0, 0);
  }
  MarkViewAction();
}

void Sheet::Hide() {
  if (as_tab_) {
    TakeOutOfTabs();
    MarkViewAction();
    return;
  }
  // Hiding comes before the resize because its visibility signal lifts the design's minimum width,
  // which could otherwise stop the window from shrinking. A window of 1200 that grew by 400 to
  // 1600 returns to 1200; a maximized one keeps its size, and the growth is forgotten either way.
  panel_->hide();
  // The window gives back the width it took on for the panel.
  if (grown_by_ > 0 && !window_->isMaximized())
    window_->resize(window_->width() - grown_by_, window_->height());
  grown_by_ = 0;
  KeepDesignWidth();
}

void Sheet::TakeOutOfTabs() {
  if (!as_tab_) return;
  as_tab_ = false;
  QTabWidget* tabs = ValueTabs();
  // removeTab does not delete the page, so page_ stays valid for the next place.
  tabs->removeTab(tabs->indexOf(page_));
}

QTabWidget* Sheet::ValueTabs() const {
  return window_ ? window_->findChild<QTabWidget*>(QStringLiteral("ValueTabs")) : nullptr;
}

// Also runs when the panel's visibility changes, so the check mark stays right if the user closes
// the panel by its own button.
void Sheet::MarkViewAction() {
  if (view_action_) view_action_->setChecked(Shown());
}

std::optional<QRect> Sheet::RoomBeside() const {
  if (window_->isMaximized() || window_->isFullScreen()) return std::nullopt;
  const QRect area = window_->screen()->availableGeometry();
  const QRect frame = window_->frameGeometry();
  // The right side is tried before the left. QRect::right() is the last column inside: a frame at
  // 100 with width 800 ends at 899, so the panel starts at 900. Only the window's own screen
  // counts.
  for (const QRect beside : {QRect(frame.right() + 1, frame.top(), kPanelWidth, frame.height()),
                             QRect(frame.left() - kPanelWidth, frame.top(), kPanelWidth, frame.height())}) {
    if (area.contains(beside)) return beside;
  }
  return std::nullopt;
}

int Sheet::SpareWidth() const {
  const auto* design = window_->findChild<QScrollArea*>(QStringLiteral("DesignArea"));
  if (!design || !design->widget()) return 0;
  // The panel's separator comes out of the design's width too.
  const int separator = window_->style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, window_);
  // What the design can give up before it falls below its minimum: 900 wide with a minimum of 600
  // and a separator of 4 leaves 296, capped at the panel's full width.
  return std::min(design->width() - design->widget()->minimumSizeHint().width() - separator, kPanelWidth);
}

bool Sheet::GrowWindow() {
  if (grown_by_ > 0) return true;  // grown already for a panel docked before
  if (window_->isMaximized() || window_->isFullScreen()) return false;
  const int separator = window_->style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, window_);
  // The separator is included, so that the design loses nothing to the docked panel.
  const int growth = kPanelWidth + separator;
  const QMargins frame = FrameMargins(*window_);
  if (window_->width() + growth + frame.left() + frame.right() >
      window_->screen()->availableGeometry().width()) {
    return false;
  }
  window_->resize(window_->width() + growth, window_->height());
  // The check above compares widths alone, so a window near the screen's edge can now reach past
  // it.
  FitIntoScreen(*window_);
  grown_by_ = growth;
  return true;
}

// While the panel stands docked beside the design, the design keeps its width: dragging
// the panel wider takes the room from the panel alone.
void Sheet::KeepDesignWidth() {
  // The panel hides too while the window is taken down, when what is left of the window
  // is no main window any more: it is asked what it is, not taken for one.
  const auto* window = panel_ ? qobject_cast<QMainWindow*>(panel_->parent()) : nullptr;
  QWidget* design = window ? window->centralWidget() : nullptr;
  if (!design) return;
  const bool docked = panel_ && panel_->isVisible() && !panel_->isFloating();
  // The width is held only if the window grew for the panel. Where the panel lives on the design's
  // spare width, the design must be free to shrink.
  design->setMinimumWidth(docked && grown_by_ > 0 ? design_width_ : 0);
  // Once the panel floats, the growth is dropped, so a later Hide does not narrow the window.
  if (!docked && panel_ && panel_->isFloating()) grown_by_ = 0;
}

bool Sheet::eventFilter(QObject* watched, QEvent* event) {
  // The tab widget shows and hides its pages too, so returning to the sheet's tab also brings it
  // up to date.
  if (event->type() == QEvent::Show && watched == page_) Refresh();
  if (event->type() == QEvent::Resize && renderer_ && watched == renderer_->View()) {
    // A page's width in the web's own pixels, 96 to the inch.
    const int page_width = SheetPageLayout().fullRectPixels(96).width();
    renderer_->SetZoom(SheetZoom(renderer_->View()->width(), page_width));
  }
  // Events are only observed here; returning true would keep them from the widgets themselves.
  return false;
}

// A running timer is not restarted, so steady changes cannot put off the redraw: changes at 0, 20
// and 50 ms give one at about 60. A hidden page needs no timer, as it refreshes when shown.
void Sheet::ChangeSeen() {
  if (!page_ || !page_->isVisible() || refresh_timer_.isActive()) return;
  refresh_timer_.start();
}

void Sheet::Refresh() {
  SheetRenderer* renderer = Renderer();
  if (!renderer || !page_ || !page_->isVisible()) return;
  // A question or a message of the logic is waiting for the user: the logic stands in
  // the middle of a step, and the page follows once the step is done.
  if (QApplication::activeModalWidget()) {
    // Tries again after each delay until the modal window is gone.
    refresh_timer_.start();
    return;
  }
  const SheetPage page = MakeSheetPage(logic_);
  notice_->setText(NoticeText(page.messages));
  notice_->setVisible(!page.messages.empty());
  // An unchanged page is not loaded again. If no page could be made, the last one stays visible
  // under the notice.
  if (page.html && page.html != shown_) {
    renderer->Show(*page.html);
    shown_ = page.html;
  }
}

// Gives the HTML for output, or nothing after telling the user why. A result also means that
// renderer_ is loaded, which Print, ExportPdf, ExportImage and WritePdf rely on when they use it
// without a check.
std::optional<QString> Sheet::PageForPaper() {
  logic_.CommitPendingLevel();  // the paper holds what the window shows
  const SheetPage page = MakeSheetPage(logic_);
  for (const std::string& message : page.messages) dialogs_.Message(message);
  if (!page.Complete()) return std::nullopt;
  if (!Renderer()) {
    dialogs_.Message("The sheet cannot be laid out: " + renderer_failure_.toStdString());
    return std::nullopt;
  }
  return page.html;
}

void Sheet::Print() {
  const std::optional<QString> html = PageForPaper();
  if (!html) return;
  renderer_->Print(*html, SheetPageLayout(), window_, paper_time_limit_, [this](const QString& failure) {
    if (!failure.isEmpty()) dialogs_.Message("The page could not be printed: " + failure.toStdString() + ".");
  });
}

// Returns nothing both when the user cancels and when the file would overwrite one of the designs.
// The refusal has been reported by then, so callers just stop.
std::optional<QString> Sheet::ChoosePdfFile(const std::vector<std::filesystem::path>& designs,
                                            bool of_design_shown) {
  FileDialogSettings settings = PrepareFileDialog(logic_, true, kPdfExtension, 1, kSaveFileFlags);
  if (of_design_shown) OfferDesignName(logic_, settings);
  settings.filter = kPdfFilter;
  const auto file = ShowFileDialog(logic_, settings);
  if (!file) return std::nullopt;  // cancelled: the user chose to write nothing
  for (const std::filesystem::path& design : designs) {
    if (const auto refusal = OutputOverDesign(design, *file)) {
      dialogs_.Message(*refusal);
      return std::nullopt;
    }
  }
  return QString::fromStdString(file->string());
}

void Sheet::ExportPdf(const std::filesystem::path& design_file, std::function<void(const QString& file)> written) {
  // The page is built before a file is asked for, so an incomplete sheet stops the export before
  // the user picks a name.
  const std::optional<QString> html = PageForPaper();
  if (!html) return;
  const std::optional<QString> chosen = ChoosePdfFile({design_file}, true);
  if (!chosen) return;
  // The name is copied into the callback, which may run after this method's local values are gone.
  WritePdfPage(*html, *chosen, [chosen = *chosen, written = std::move(written)](bool done) {
    if (done && written) written(chosen);
  });
}

void Sheet::ExportImage(const std::filesystem::path& design_file,
                        std::function<void(const QStringList& files)> written) {
  const std::optional<QString> html = PageForPaper();
  if (!html) return;
  FileDialogSettings settings =
      PrepareFileDialog(logic_, true, kImageExtension, 1, kSaveFileFlags);
  OfferDesignName(logic_, settings);
  settings.filter = kImageFilter;
  const auto file = ShowFileDialog(logic_, settings);
  if (!file) return;  // cancelled
  // A later page's name may be the design's too, or a file the user never named.
  auto refused = [this, design_file](const QStringList& files) {
    for (const QString& image : files) {
      // Checked before the question about replacing, so the user is not asked about files that are
      // refused anyway.
      if (const auto refusal = OutputOverDesign(design_file, image.toStdString())) {
        dialogs_.Message(*refusal);
        return true;
      }
    }
    const std::optional<std::string> question = ReplaceImagesQuestion(files);
    return question && !dialogs_.AskYesNo(*question);
  };
  // The chosen file is checked alone before any layout begins; the same check is handed on for the
  // full list of page files.
  if (refused({QString::fromStdString(file->string())})) return;
  WriteSheetImages(*renderer_, *html, QString::fromStdString(file->string()), paper_time_limit_, refused,
                   [this, written = std::move(written)](std::optional<QStringList> files, const std::string& failure) {
                     if (!files) {
                       dialogs_.Message("Error during export: " + failure);
                     } else if (written) {
                       written(*files);
                     }
                   });
}

void Sheet::ExportDesignsPdf(const std::filesystem::path& design_file,
                             std::function<void(const QString& file)> written) {
  const FileDialogSettings open =
      PrepareFileDialog(logic_, false, ".vlk", 1, kOpenFileFlags | kAllowMultiSelect);
  const std::vector<std::string> chosen = dialogs_.ChooseFiles(open);
  if (chosen.empty()) return;
  std::vector<std::filesystem::path> designs(chosen.begin(), chosen.end());
  QStringList pages;
  // Every sheet is made before a target is chosen, so one design that fails ends the export with
  // nothing written.
  for (const std::filesystem::path& design : designs) {
    const DesignFileSheet sheet = MakeDesignFileSheet(logic_, design);
    if (!sheet.html) {
      dialogs_.Message("No PDF was written: " + sheet.failure + (sheet.detail.empty() ? "" : "\n" + sheet.detail));
      return;
    }
    pages.append(*sheet.html);
  }
  // PageForPaper is not used on this path, so the renderer has to be loaded here.
  if (!Renderer()) {
    dialogs_.Message("The sheet cannot be laid out: " + renderer_failure_.toStdString());
    return;
  }
  // The open design's file is protected as well, but in a separate list: designs must keep
  // matching pages one to one.
  std::vector<std::filesystem::path> kept = designs;
  kept.push_back(design_file);
  const std::optional<QString> file = ChoosePdfFile(kept, false);
  if (!file) return;
  WritePdfFile(*renderer_, pages, *file, paper_time_limit_,
               [this, designs, file = *file, written = std::move(written)](std::optional<std::string> failure,
                                                                           std::optional<qsizetype> page) {
                 if (!failure) {
                   if (written) written(file);
                   return;
                 }
                 std::string message = "Error during export: " + *failure;
                 // The page index counts designs, as each added one entry to pages: index 1 names
                 // the second design chosen.
                 if (page) message += "\n" + SheetNotLaidOut(designs.at(static_cast<std::size_t>(*page)));
                 dialogs_.Message(message);
               });
}

// Without a page, done still runs with false, so a caller waiting for the outcome gets one.
void Sheet::WritePdf(const QString& file, std::function<void(bool)> done) {
  const std::optional<QString> html = PageForPaper();
  if (html) {
    WritePdfPage(*html, file, std::move(done));
  } else if (done) {
    done(false);
  }
}

// Expects a loaded renderer, which the callers get through PageForPaper. A failure is reported
// before done hears of it.
void Sheet::WritePdfPage(const QString& html, const QString& file, std::function<void(bool)> done) {
  WritePdfFile(*renderer_, {html}, file, paper_time_limit_,
               [this, done = std::move(done)](std::optional<std::string> failure, std::optional<qsizetype>) {
                 if (failure) dialogs_.Message("Error during export: " + *failure);
                 if (done) done(!failure);
               });
}

}  // namespace velk::ui

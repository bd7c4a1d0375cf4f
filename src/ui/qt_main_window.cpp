#include "ui/qt_main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "ui/about_window.h"
#include "ui/accessible_controls.h"
#include "ui/control_descriptions.h"
#include "ui/keyboard_order.h"
#include "ui/list_binders.h"
#include "ui/main_window_layout.h"
#include "ui/main_window_look.h"
#include "ui/menu_shortcut_filter.h"
#include "ui/program_title.h"
#include "ui/record_tooltips.h"
#include "ui/user_guide.h"
#include "ui/view_menu.h"
#include "ui/what_fits_view.h"
#include "ui/window_status.h"

namespace velk::ui {
namespace {

// The list as wide as its widest row, so that it needs no horizontal scroll bar, and no
// wider: the chosen list beside it takes the rest. The design scrolls when the window
// has not the room. It only grows: a search or a filter that hides the wide names does
// not make the list jump. The width is measured from the names and a verdict icon's room
// beside each, whether what fits has drawn its icons yet or not, so that the same rows
// always ask the same.
void WidenToRows(QListWidget* list) {
  if (!list || list->count() == 0) return;
  const QFontMetrics metrics(list->font());
  int widest = 0;
  for (int row = 0; row < list->count(); ++row) {
    widest = std::max(widest, metrics.horizontalAdvance(list->item(row)->text()));
  }
  const QStyle* style = list->style();
  const int text_margins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
  const int icon = style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, list) + text_margins;
  const int needed =
      widest + icon + text_margins + 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width();
  if (needed > list->minimumWidth()) list->setFixedWidth(needed);
}

void ShowBeside(QWidget* window) {
  window->show();
  window->raise();
  window->activateWindow();
}

// The first design file among what is dragged; empty when there is none.
QString DroppedDesign(const QMimeData* data) {
  if (!data || !data->hasUrls()) return {};
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile() && url.toLocalFile().endsWith(QStringLiteral(".vlk"), Qt::CaseInsensitive)) {
      return url.toLocalFile();
    }
  }
  return {};
}

}  // namespace

QtMainWindow::QtMainWindow(WindowModel& model, MenuCommands commands, DesignEditor* design)
    : about_(new AboutWindow(this)), status_(new WindowStatus(statusBar())) {
  setObjectName(QStringLiteral("Velk"));
  setWindowTitle(ProgramTitle());

  DescribeMisreadControls();
  auto* central = new QWidget(this);
  binding_ = std::make_unique<WindowBinding>(model, central);
  ApplyMainWindowLook(*binding_);
  ExtraWidgets extras;
  if (design) {
    what_fits_ = new WhatFitsView(*design, dynamic_cast<ListBinder*>(binding_->Binder("ModList")), central);
    binding_->AddChangeListener([this](const Control& control) { what_fits_->Changed(control); });
    binding_->AddChangeListener([this, design](const Control& control) {
      if (control.name == "ChassisList" || control.name == "EngineList") {
        DescribeRecordRows(*design, control, binding_->As<QListWidget>(control.name));
      }
    });
    // How the modifications are chosen among: their order, the check box and the
    // targets, which the lists' share of the height makes room for.
    auto* choices = new QWidget(central);
    auto* lines = new QVBoxLayout(choices);
    lines->setContentsMargins(0, 0, 0, 0);
    auto* first = new QHBoxLayout;
    first->addWidget(what_fits_->Sort());
    first->addSpacing(12);
    first->addWidget(what_fits_->OnlyWhatFits());
    first->addStretch();
    lines->addLayout(first);
    lines->addWidget(what_fits_->Targets());
    extras = {choices, what_fits_->Problems()};
  }
  ArrangeMainWindow(*binding_, central, extras);
  const auto count = [this, &model] {
    const Control* chosen = model.Find("Mods");
    status_->SetCounts(chosen ? static_cast<int>(chosen->rows.size()) : 0, problems_);
  };
  binding_->AddChangeListener([this, count, rows = std::size_t(0)](const Control& control) mutable {
    if (control.name == "Mods") count();
    if (control.name == "ModList" && control.rows.size() != rows) {
      rows = control.rows.size();
      WidenToRows(binding_->As<QListWidget>("ModList"));
    }
  });
  if (what_fits_) {
    connect(what_fits_, &WhatFitsView::ProblemsCounted, this, [this, count](int problems) {
      problems_ = problems;
      count();
    });
  }
  count();
  DescribeControls(*binding_);
  ArrangeKeyboard(*binding_);
  setCentralWidget(central);
  // Read after the design, as it stands below it.
  statusBar()->raise();

  commands.exit = [this] { close(); };
  commands.about = [this] { ShowBeside(about_); };
  commands.contents = [this] {
    if (!guide_) guide_ = new UserGuide(this);
    ShowBeside(guide_);
  };
  QList<QKeySequence> bound = BuildMainMenu(*this, commands);
  ViewCommands view;
  view.find_modification = [this] {
    if (QWidget* search = binding_->Widget("ModSearch")) search->setFocus(Qt::ShortcutFocusReason);
  };
  view.choose_theme = [this](Theme theme) {
    SaveTheme(theme);
    ApplyTheme(theme);
  };
  view.theme = SavedTheme();
  bound += BuildViewMenu(*this, view);
  ApplyTheme(view.theme);
  auto* shortcuts = new MenuShortcutFilter(bound, this);
  for (ControlBinder* binder : binding_->Binders()) shortcuts->Watch(binder->Widget());

  setAcceptDrops(true);
  resize(1100, 750);
}

// The binding goes first: its observer must not draw into widgets being destroyed.
QtMainWindow::~QtMainWindow() { binding_.reset(); }

void QtMainWindow::ApplyTheme(Theme theme) {
  theme_.Apply(theme);
  // The application hands its new palette to the widgets in its own time; the window
  // takes it at once, so that its own colours below are made from it.
  setPalette(theme == Theme::System ? QPalette() : QApplication::palette());
  ApplyFaceColour(binding_->As<QLineEdit>("Book"));
  for (ControlBinder* binder : binding_->Binders()) binder->ThemeChanged();
  if (what_fits_) what_fits_->ThemeChanged();
}

void QtMainWindow::closeEvent(QCloseEvent* event) {
  if (may_close_ && !may_close_()) {
    event->ignore();
    return;
  }
  event->accept();
  about_->hide();
  if (guide_) guide_->hide();
  QCoreApplication::quit();
}

void QtMainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!first_shown_) return;
  // After the layouts and scroll areas have taken the window's size.
  QTimer::singleShot(0, this, [action = std::exchange(first_shown_, nullptr)] { action(); });
}

void QtMainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (open_dropped_ && !DroppedDesign(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void QtMainWindow::dropEvent(QDropEvent* event) {
  const QString file = DroppedDesign(event->mimeData());
  if (!open_dropped_ || file.isEmpty()) return;
  event->acceptProposedAction();
  // The drop finishes before the questions and the load, which may show dialogs.
  QMetaObject::invokeMethod(this, [this, file] { open_dropped_(file); }, Qt::QueuedConnection);
}

}  // namespace velk::ui

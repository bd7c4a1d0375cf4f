#include "ui/sheet.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QVBoxLayout>

#include "files/file_dialog.h"
#include "files/output_file.h"
#include "ui/holding_dialogs.h"
#include "ui/qt_dialogs.h"
#include "ui/qt_main_window.h"
#include "ui/sheet_page.h"
#include "ui/sheet_renderer.h"
#include "workspace/main_window.h"

namespace velk::ui {
namespace {

constexpr const char* kPdfExtension = ".pdf";
constexpr const char* kPdfFilter = "PDF Document|*.pdf|All Files|*.*";
// The page follows the design this long after the first change of a burst, so that
// one click that recalculates the whole window redraws it once.
constexpr int kRefreshDelayMs = 60;

QString NoticeText(const std::vector<std::string>& messages) {
  QStringList lines;
  for (const std::string& message : messages) lines.append(MessageText(message));
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

Sheet::Sheet(MainWindow& logic, HoldingDialogs& dialogs) : logic_(logic), dialogs_(dialogs) {
  refresh_timer_.setSingleShot(true);
  refresh_timer_.setInterval(kRefreshDelayMs);
  connect(&refresh_timer_, &QTimer::timeout, this, [this] { Refresh(); });
}

// The renderer's views go before the module's objects that drew them.
Sheet::~Sheet() { renderer_.reset(); }

void Sheet::Attach(QtMainWindow& window) {
  window_ = &window;
  window.Binding().AddChangeListener([this](const Control&) { ChangeSeen(); });
  view_action_ = window.findChild<QAction*>(QStringLiteral("viewSheet"));
  if (view_action_) view_action_->setCheckable(true);
}

SheetRenderer* Sheet::Renderer() {
  if (!renderer_ && renderer_failure_.isEmpty()) {
    renderer_ = LoadSheetRenderer(renderer_failure_);
    if (!renderer_ && renderer_failure_.isEmpty()) renderer_failure_ = QStringLiteral("no renderer");
  }
  return renderer_.get();
}

void Sheet::ToggleView() {
  if (panel_) {
    panel_->setVisible(!panel_->isVisible());
    return;
  }
  if (!window_) return;
  panel_ = new QDockWidget(QStringLiteral("Sheet"), window_);
  panel_->setObjectName(QStringLiteral("SheetPanel"));
  auto* content = new QWidget(panel_);
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  notice_ = new QLabel(content);
  notice_->setObjectName(QStringLiteral("SheetNotice"));
  notice_->setWordWrap(true);
  notice_->setTextFormat(Qt::PlainText);
  notice_->setContentsMargins(6, 4, 6, 4);
  layout->addWidget(notice_);
  if (SheetRenderer* renderer = Renderer()) {
    layout->addWidget(renderer->View(), 1);
    notice_->hide();
  } else {
    notice_->setText(QStringLiteral("The sheet cannot be shown: ") + renderer_failure_);
    layout->addStretch(1);
  }
  panel_->setWidget(content);
  window_->addDockWidget(Qt::RightDockWidgetArea, panel_);
  window_->resizeDocks({panel_}, {window_->width() * 2 / 5}, Qt::Horizontal);
  connect(panel_, &QDockWidget::visibilityChanged, this, [this](bool visible) {
    if (view_action_) view_action_->setChecked(panel_->isVisible());
    if (visible) Refresh();  // also for this first showing
  });
  panel_->show();
}

void Sheet::ChangeSeen() {
  if (!panel_ || !panel_->isVisible() || refresh_timer_.isActive()) return;
  refresh_timer_.start();
}

void Sheet::Refresh() {
  SheetRenderer* renderer = Renderer();
  if (!renderer || !panel_ || !panel_->isVisible()) return;
  // A question or a message of the logic is waiting for the user: the logic stands in
  // the middle of a step, and the page follows once the step is done.
  if (QApplication::activeModalWidget()) {
    refresh_timer_.start();
    return;
  }
  const SheetPage page = MakeSheetPage(logic_);
  notice_->setText(NoticeText(page.messages));
  notice_->setVisible(!page.messages.empty());
  if (page.html && page.html != shown_) {
    renderer->Show(*page.html);
    shown_ = page.html;
  }
}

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

void Sheet::ExportPdf(const std::filesystem::path& design_file) {
  const std::optional<QString> html = PageForPaper();
  if (!html) return;
  FileDialogSettings settings = PrepareFileDialog(logic_, true, kPdfExtension, 1, kSaveFileFlags);
  settings.filter = kPdfFilter;
  const auto file = ShowFileDialog(logic_, settings);
  if (!file) return;  // cancelled: the user chose to write nothing
  if (const auto refusal = OutputOverDesign(design_file, *file)) {
    dialogs_.Message(*refusal);
    return;
  }
  WritePdfPage(*html, QString::fromStdString(file->string()), nullptr);
}

void Sheet::WritePdf(const QString& file, std::function<void(bool)> done) {
  const std::optional<QString> html = PageForPaper();
  if (html) {
    WritePdfPage(*html, file, std::move(done));
  } else if (done) {
    done(false);
  }
}

void Sheet::WritePdfPage(const QString& html, const QString& file, std::function<void(bool)> done) {
  WritePdfFile(*renderer_, html, file, paper_time_limit_,
               [this, done = std::move(done)](std::optional<std::string> failure) {
                 if (failure) dialogs_.Message("Error during export: " + *failure);
                 if (done) done(!failure);
               });
}

}  // namespace velk::ui

#include "ui/what_fits_view.h"

#include <QApplication>
#include <ctime>

#include "ui/contrast.h"
#include "ui/file_text.h"
#include "ui/verdict_icons.h"
#include "workspace/design_problems.h"

namespace velk::ui {
namespace {

// Browsing the modifications changes no value of the design, so no preview.
// The time this thread has spent running, which a busy machine's other work does not
// lengthen.
std::chrono::nanoseconds ThreadTime() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

bool OnlyBrowses(const Control& control) {
  for (const char* name : {"ModList", "ModFilter", "ModBookFilter", "Book"}) {
    if (control.name == name) return true;
  }
  return false;
}

// The list lays out every row again whenever a row is shown or hidden, even when it was
// already, which for a long catalogue takes far longer than marking the rows in view.
void ShowRow(QListWidgetItem* item, bool shown) {
  if (item->isHidden() == shown) item->setHidden(!shown);
}

QString ProblemsText(const std::vector<std::string>& problems) {
  if (problems.empty()) return QStringLiteral("Problems: none");
  QString text = QStringLiteral("Problems:");
  for (const std::string& problem : problems) text += QStringLiteral("\n• ") + FromFileText(problem);
  return text;
}

// A row's tooltip as one line for a screen reader, after the verdict's word.
QString RowDescription(const Preview& preview) {
  QString text = FromFileText(PreviewDescription(preview));
  text.replace(QStringLiteral(".\n"), QStringLiteral(". ")).replace(QLatin1Char('\n'), QStringLiteral(". "));
  return QString::fromUtf8(VerdictName(preview.verdict)) + QStringLiteral(": ") + text;
}

}  // namespace

WhatFitsView::WhatFitsView(DesignEditor& design, QListWidget* mod_list, QWidget* parent)
    : QObject(parent),
      design_(design),
      mod_list_(mod_list),
      only_fits_(new QCheckBox(QStringLiteral("Only what fits"), parent)),
      problems_(new QLabel(ProblemsText({}), parent)) {
  only_fits_->setObjectName(QStringLiteral("OnlyWhatFits"));
  only_fits_->setAccessibleName(QStringLiteral("Only what fits"));
  only_fits_->setAccessibleDescription(QStringLiteral("Hides the modifications that would not fit the design"));
  only_fits_->setToolTip(QStringLiteral("Show only the modifications that fit the design as it stands"));
  problems_->setObjectName(QStringLiteral("Problems"));
  problems_->setAccessibleName(QStringLiteral("Problems"));
  problems_->setWordWrap(true);
  problems_->setTextFormat(Qt::PlainText);
  problems_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  problems_->setAccessibleDescription(problems_->text());
  // Every row is one line of text beside a verdict icon. Marking rows makes the list lay
  // out its rows again, which with rows of their own sizes measures the text of every
  // row of the catalogue and held back the verdicts in view by a second for 100,000.
  if (mod_list_) mod_list_->setUniformItemSizes(true);
  connect(only_fits_, &QCheckBox::toggled, this, [this] { MarkRows(); });
  for (Verdict verdict : {Verdict::Fits, Verdict::Over, Verdict::Limit, Verdict::Error, Verdict::Chosen}) {
    icons_[static_cast<std::size_t>(verdict)] = VerdictIcon(verdict);
  }
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, [this] { Slice(); });
}

void WhatFitsView::Changed(const Control& control) {
  if (mod_list_ && control.name == "ModList") MarkRows();
  if (!OnlyBrowses(control)) Restart();
}

void WhatFitsView::Restart() {
  // Whatever was computed for the design as it was is of no use any more.
  session_.reset();
  computing_.clear();
  rows_in_view_left_ = -1;
  timer_.start(0);
}

void WhatFitsView::Slice() {
  // A question box waits inside a command of the window's logic: the design is half
  // changed until the user answers.
  if (QApplication::activeModalWidget()) {
    timer_.start(100);
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  const auto thread_start = ThreadTime();
  // Making the scratch copy, computing previews and showing them each take slices of
  // their own, so that no slice holds more than one of them.
  if (!session_) {
    session_ = std::make_unique<PreviewSession>(design_);
    std::vector<std::string> names;
    const std::vector<std::string>& rows = design_.Controls().ModList.rows;
    for (int row : RowsInView()) names.push_back(rows[static_cast<std::size_t>(row)]);
    rows_in_view_left_ = session_->PreviewFirst(names);
  } else if (!session_->Done()) {
    while (!session_->Done() && std::chrono::steady_clock::now() - start < kSlice) {
      computing_.push_back(session_->Next());
      if (rows_in_view_left_ > 0 && --rows_in_view_left_ == 0) PublishRowsInView();
    }
  } else {
    session_.reset();
    Publish();
  }
  longest_slice_ = std::max(longest_slice_, ThreadTime() - thread_start);
  if (session_) timer_.start(0);
}

void WhatFitsView::Finish() {
  while (!Current()) {
    timer_.stop();
    Slice();
  }
}

void WhatFitsView::Publish() {
  const std::vector<std::string> problems = DesignProblems(design_, computing_);
  problems_->setText(ProblemsText(problems));
  // Its name stays "Problems"; a screen reader reads the lines as its description.
  problems_->setAccessibleDescription(problems_->text());
  emit ProblemsCounted(static_cast<int>(problems.size()));
  shown_.clear();
  for (Preview& preview : computing_) shown_.emplace(preview.mod, std::move(preview));
  computing_.clear();
  MarkRows();
  emit PreviewsShown();
}

const Preview* WhatFitsView::Shown(const std::string& mod) const {
  const auto found = shown_.find(mod);
  return found == shown_.end() ? nullptr : &found->second;
}

// The previews computed so far are those of the rows in view; the other rows keep the
// verdicts of the design before until every preview is done.
void WhatFitsView::PublishRowsInView() {
  for (const Preview& preview : computing_) shown_.insert_or_assign(preview.mod, preview);
  const Colours colours = LegibleColours();
  for (int row : RowsInView()) MarkRow(row, colours);
}

std::vector<int> WhatFitsView::RowsInView() const {
  std::vector<int> rows;
  if (!mod_list_) return rows;
  const int count = std::min(mod_list_->count(), static_cast<int>(design_.Controls().ModList.rows.size()));
  const QRect view = mod_list_->viewport()->rect();
  const QModelIndex top = mod_list_->indexAt(view.topLeft());
  for (int row = top.isValid() ? top.row() : 0; row < count; ++row) {
    const QListWidgetItem* item = mod_list_->item(row);
    if (item->isHidden()) continue;
    const QRect place = mod_list_->visualItemRect(item);
    if (place.top() > view.bottom()) break;
    if (place.intersects(view)) rows.push_back(row);
  }
  return rows;
}

WhatFitsView::Colours WhatFitsView::LegibleColours() const {
  const QColor background = mod_list_->palette().color(QPalette::Base);
  Colours colours;  // by verdict
  for (std::size_t verdict = 0; verdict < colours.size(); ++verdict)
    colours[verdict] = LegibleOn(VerdictColour(static_cast<Verdict>(verdict)), background);
  return colours;
}

void WhatFitsView::MarkRows() {
  if (!mod_list_) return;
  const int count = std::min(mod_list_->count(), static_cast<int>(design_.Controls().ModList.rows.size()));
  // Made legible once for all rows.
  const Colours colours = LegibleColours();
  for (int row = 0; row < count; ++row) MarkRow(row, colours);
}

void WhatFitsView::MarkRow(int row, const Colours& colours) {
  QListWidgetItem* item = mod_list_->item(row);
  const auto found = shown_.find(design_.Controls().ModList.rows[static_cast<std::size_t>(row)]);
  if (found == shown_.end()) {
    item->setIcon(QIcon());
    item->setData(Qt::ForegroundRole, QVariant());
    item->setToolTip(QString());
    ShowRow(item, true);
    return;
  }
  const Preview& preview = found->second;
  item->setIcon(icons_[static_cast<std::size_t>(preview.verdict)]);
  if (preview.verdict == Verdict::Fits) {
    item->setData(Qt::ForegroundRole, QVariant());
  } else {
    item->setForeground(colours[static_cast<std::size_t>(preview.verdict)]);
  }
  item->setToolTip(FromFileText(PreviewDescription(preview)));
  item->setData(Qt::AccessibleDescriptionRole, RowDescription(preview));
  ShowRow(item, !only_fits_->isChecked() || preview.verdict == Verdict::Fits);
}

}  // namespace velk::ui

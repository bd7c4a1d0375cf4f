#include "ui/what_fits_view.h"

#include <QApplication>
#include <QScrollBar>
#include <ctime>

#include "ui/change_delegate.h"
#include "ui/contrast.h"
#include "ui/file_text.h"
#include "ui/verdict_icons.h"
#include "workspace/design_problems.h"
#include "workspace/preview_order.h"
#include "workspace/targets.h"
#include "workspace/value_fields.h"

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

// A row's tooltip as one line for a screen reader, after the verdict's word and the
// change the list is sorted by; the targets it breaks first.
QString RowDescription(const Preview& preview, const QString& change, const QString& breaches) {
  QString text = breaches + FromFileText(PreviewDescription(preview));
  text.replace(QStringLiteral(".\n"), QStringLiteral(". ")).replace(QLatin1Char('\n'), QStringLiteral(". "));
  const QString verdict = QString::fromUtf8(VerdictName(preview.verdict));
  return (change.isEmpty() ? verdict : verdict + QStringLiteral(", ") + change) + QStringLiteral(": ") + text;
}

}  // namespace

WhatFitsView::WhatFitsView(DesignEditor& design, ListBinder* mod_list, QWidget* parent)
    : QObject(parent),
      design_(design),
      list_(mod_list),
      mod_list_(mod_list ? qobject_cast<QListWidget*>(mod_list->Widget()) : nullptr),
      only_fits_(new QCheckBox(QStringLiteral("Only what fits"), parent)),
      sort_(new SortChoice(parent)),
      targets_(new TargetsField(parent)),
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
  if (mod_list_) {
    mod_list_->setUniformItemSizes(true);
    mod_list_->setItemDelegate(new ChangeDelegate(mod_list_));
  }
  connect(only_fits_, &QCheckBox::toggled, this, [this] { MarkRows(); });
  connect(sort_, &SortChoice::Chosen, this, [this] {
    MakeRoomForChanges();
    MarkRows();
    Reorder(true);
  });
  connect(targets_, &TargetsField::Changed, this, [this] {
    ShowProblems();
    MarkRows();
  });
  reorder_timer_.setInterval(250);
  connect(&reorder_timer_, &QTimer::timeout, this, [this] { Reorder(false); });
  for (Verdict verdict : {Verdict::Fits, Verdict::Over, Verdict::Limit, Verdict::Error, Verdict::Chosen}) {
    icons_[static_cast<std::size_t>(verdict)] = VerdictIcon(verdict);
  }
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, [this] { Slice(); });
}

void WhatFitsView::Changed(const Control& control) {
  if (mod_list_ && control.name == "ModList") {
    MarkRows();
    // New rows (a filter, a search) are in the list's own order until sorted again.
    if (!sort_->Field().empty() && control.rows != sorted_rows_) Reorder(true);
  }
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
  design_problems_ = DesignProblems(design_, computing_);
  ShowProblems();
  shown_.clear();
  for (Preview& preview : computing_) shown_.emplace(preview.mod, std::move(preview));
  computing_.clear();
  MarkRows();
  Reorder(false);
  emit PreviewsShown();
}

void WhatFitsView::ShowProblems() {
  std::vector<std::string> problems = design_problems_;
  for (std::string& breach : TargetProblems(design_, targets_->Targets())) problems.push_back(std::move(breach));
  problems_->setText(ProblemsText(problems));
  // Its name stays "Problems"; a screen reader reads the lines as its description.
  problems_->setAccessibleDescription(problems_->text());
  emit ProblemsCounted(static_cast<int>(problems.size()));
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
    const QListWidgetItem* item = mod_list_->item(row);  // rows as shown
    if (item->isHidden()) continue;
    const QRect place = mod_list_->visualItemRect(item);
    if (place.top() > view.bottom()) break;
    if (place.intersects(view)) rows.push_back(list_->ModelRow(row));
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
  QListWidgetItem* item = mod_list_->item(list_->ShownRow(row));
  const auto found = shown_.find(design_.Controls().ModList.rows[static_cast<std::size_t>(row)]);
  if (found == shown_.end()) {
    item->setIcon(QIcon());
    item->setData(Qt::ForegroundRole, QVariant());
    item->setData(kChangeRole, QVariant());
    item->setToolTip(QString());
    ShowRow(item, true);
    return;
  }
  const Preview& preview = found->second;
  // A modification that fits but breaks a target is shown as one that puts a value over.
  const std::vector<const Target*> broken = TargetsBroken(preview, targets_->Targets());
  const Verdict shown = preview.verdict == Verdict::Fits && !broken.empty() ? Verdict::Over : preview.verdict;
  item->setIcon(icons_[static_cast<std::size_t>(shown)]);
  if (shown == Verdict::Fits) {
    item->setData(Qt::ForegroundRole, QVariant());
  } else {
    item->setForeground(colours[static_cast<std::size_t>(shown)]);
  }
  const std::string_view field = sort_->Field();
  // The row shows the number alone, under the Sort by choice that names the field: with
  // the caption beside each, the list would take the room of the values beside it.
  const QString change = field.empty() ? QString() : QString::fromStdString(ChangeText(preview, field));
  item->setData(kChangeRole, change.isEmpty() ? QVariant() : QVariant(change));
  const QString caption = field.empty() ? QString() : QString::fromStdString(ChangeCaption(preview, field));
  QString breaches;
  for (const Target* target : broken) {
    breaches += QStringLiteral("Breaks the target ") + QString::fromStdString(TargetText(*target)) + QStringLiteral(".\n");
  }
  item->setToolTip(breaches + FromFileText(PreviewDescription(preview)));
  item->setData(Qt::AccessibleDescriptionRole, RowDescription(preview, caption, breaches));
  ShowRow(item, !only_fits_->isChecked() || shown == Verdict::Fits);
}

void WhatFitsView::MakeRoomForChanges() {
  if (!mod_list_) return;
  const std::string_view field = sort_->Field();
  const std::string widest = "\u22120000000";
  const int room = field.empty() ? 0 : mod_list_->fontMetrics().horizontalAdvance(QString::fromStdString(widest)) + kChangeGap;
  mod_list_->setMinimumWidth(mod_list_->minimumWidth() - room_for_changes_ + room);
  room_for_changes_ = room;
}

bool WhatFitsView::UserIsPointing() const {
  return mod_list_->underMouse() || mod_list_->verticalScrollBar()->isSliderDown();
}

void WhatFitsView::Reorder(bool at_once) {
  if (!mod_list_) return;
  if (!at_once && UserIsPointing()) {
    if (!reorder_timer_.isActive()) reorder_timer_.start();
    return;
  }
  reorder_timer_.stop();
  std::vector<int> order;
  sorted_rows_.clear();
  if (const std::string_view field = sort_->Field(); !field.empty()) {
    const std::vector<std::string>& rows = design_.Controls().ModList.rows;
    sorted_rows_ = rows;
    std::vector<std::optional<double>> changes;
    changes.reserve(rows.size());
    for (const std::string& row : rows) {
      const auto found = shown_.find(row);
      changes.push_back(found == shown_.end() ? std::nullopt : ChangeOf(found->second, field));
    }
    for (const std::size_t row : OrderByChange(changes, sort_->Falling())) order.push_back(static_cast<int>(row));
  }
  // The rows drawn again in their new places are marked again.
  if (list_->ShowInOrder(std::move(order))) MarkRows();
}

}  // namespace velk::ui

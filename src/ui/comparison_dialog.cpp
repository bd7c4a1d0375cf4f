/*
 * Fills a read-only table from a comparison of the live design with copies of saved ones. The
 * constructor sets up the table and runs the first Refresh; each later Refresh reads only the live
 * design anew, compares it with the unchanged saved columns and rebuilds every row. Column count
 * and headers come before the rows, because AddRow and AddHeading append at the end and rely on
 * the width already set.
 */
#include "ui/comparison_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/file_text.h"
#include "workspace/design_editor.h"

namespace velk::ui {
namespace {

QTableWidgetItem* Cell(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

}  // namespace

// Keeps a reference to the editor, which must outlive the dialog, but owns the saved columns.
ComparisonDialog::ComparisonDialog(const DesignEditor& shown, std::vector<DesignColumn> saved, QWidget* parent)
    : QDialog(parent), shown_(shown), saved_(std::move(saved)), table_(new QTableWidget(this)) {
  setWindowTitle(QStringLiteral("Compare Designs"));
  setObjectName(QStringLiteral("CompareDesigns"));
  // Closing deletes the dialog, so it must be created with new and a pointer kept to it dangles
  // afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  table_->setObjectName(QStringLiteral("comparisonTable"));
  table_->setAccessibleName(QStringLiteral("Designs compared"));
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  // Rows as high as their text: the whole comparison of a design fits in view.
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table_->setWordWrap(false);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Without the style's black cross, which vanishes on the dark theme's button.
  buttons->button(QDialogButtonBox::Close)->setIcon(QIcon());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_);
  layout->addWidget(buttons);
  Refresh();
  resize(760, 640);
}

void ComparisonDialog::Refresh() {
  std::vector<DesignColumn> designs;
  designs.reserve(saved_.size() + 1);
  designs.push_back(ColumnOf(shown_, shown_.Field("VName").text + " (this window)"));
  designs.insert(designs.end(), saved_.begin(), saved_.end());
  const Comparison comparison = Compare(designs);

  // The user's place in the table stays where it was.
  const int scrolled = table_->verticalScrollBar()->value();
  // Dropping the rows also deletes their items and loses the scroll position, hence the value read
  // above. The heading's span goes too, since its row may move when the number of rows changes.
  table_->setRowCount(0);
  table_->clearSpans();
  // With two saved designs and a title for each of the three, this makes 2 + 3 = 5 columns.
  table_->setColumnCount(kDesignsFrom + static_cast<int>(comparison.titles.size()));
  QStringList headers{QString(), QStringLiteral("Value")};
  for (const std::string& title : comparison.titles) headers.append(FromFileText(title));
  table_->setHorizontalHeaderLabels(headers);
  for (const ComparisonRow& row : comparison.values) AddRow(row);
  AddHeading(comparison.mods.empty() ? QStringLiteral("Every design has the same modifications")
                                     : QStringLiteral("Modifications only some designs have (level)"));
  for (const ComparisonRow& row : comparison.mods) AddRow(row);
  table_->resizeColumnsToContents();
  table_->verticalScrollBar()->setValue(scrolled);
}

void ComparisonDialog::AddRow(const ComparisonRow& row) {
  const int at = table_->rowCount();
  table_->insertRow(at);
  QTableWidgetItem* mark = Cell(row.differs ? QString(QChar(kDiffers)) : QString());
  // The sign's cell is empty in a row without differences, so a screen reader gets a word in
  // either case.
  mark->setData(Qt::AccessibleTextRole, row.differs ? QStringLiteral("differs") : QStringLiteral("same"));
  if (row.differs) mark->setToolTip(QStringLiteral("The designs differ here"));
  table_->setItem(at, 0, mark);
  table_->setItem(at, 1, Cell(FromFileText(row.caption)));
  for (std::size_t i = 0; i < row.cells.size(); ++i) {
    table_->setItem(at, kDesignsFrom + static_cast<int>(i), Cell(FromFileText(row.cells[i])));
  }
  if (!row.differs) return;
  // Needs an item in every column, so row.cells must hold one entry per title.
  for (int column = 0; column < table_->columnCount(); ++column) {
    QTableWidgetItem* item = table_->item(at, column);
    QFont font = item->font();
    font.setBold(true);
    item->setFont(font);
  }
}

void ComparisonDialog::AddHeading(const QString& heading) {
  const int at = table_->rowCount();
  table_->insertRow(at);
  QTableWidgetItem* item = Cell(heading);
  QFont font = item->font();
  font.setBold(true);
  item->setFont(font);
  table_->setItem(at, 0, item);
  // Spans the columns that exist now, so the column count must already be final.
  table_->setSpan(at, 0, 1, table_->columnCount());
}

}  // namespace velk::ui

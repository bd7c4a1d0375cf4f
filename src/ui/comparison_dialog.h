// View > Compare: the design the window shows beside saved designs, a column each and a
// row per value and cost, then the modifications that only some of them have. A row
// where the designs differ carries a sign and bold type, so that it is told apart
// without colour, also by a screen reader. The window's column follows its edits.
#pragma once

#include <QDialog>
#include <vector>

#include "workspace/design_comparison.h"

class QTableWidget;

namespace velk {
class DesignEditor;
}

namespace velk::ui {

class ComparisonDialog : public QDialog {
 public:
  // The sign of a row where the designs differ.
  static constexpr char16_t kDiffers = u'\u2260';
  // Columns before the designs': the sign and the caption.
  static constexpr int kDesignsFrom = 2;

  ComparisonDialog(const DesignEditor& shown, std::vector<DesignColumn> saved, QWidget* parent);

  // The window's design read again, after each change of it.
  void Refresh();

 private:
  void AddRow(const ComparisonRow& row);
  void AddHeading(const QString& heading);

  const DesignEditor& shown_;
  const std::vector<DesignColumn> saved_;
  QTableWidget* table_;
};

}  // namespace velk::ui

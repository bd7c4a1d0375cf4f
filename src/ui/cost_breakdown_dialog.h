// View > Cost Breakdown: how the design point cost, the markup and the suggested cost
// were reached, step by step, as the last recalculation recorded them.
#pragma once

#include <QDialog>

#include "workspace/breakdown.h"

class QPlainTextEdit;

namespace velk::ui {

class CostBreakdownDialog : public QDialog {
 public:
  CostBreakdownDialog(QWidget* parent, const BreakdownRecorder& recorder);
  // The steps as the dialog lays them out.
  QString Text() const;

 private:
  QSize FittingSize() const;

  QPlainTextEdit* text_;
};

}  // namespace velk::ui

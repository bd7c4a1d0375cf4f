// The chassis and engine rows' tooltips: what each record brings, so that choosing is
// not blind. A screen reader hears the same as the row's description.
#pragma once

class QListWidget;

namespace velk {
class DesignEditor;
struct Control;
}  // namespace velk

namespace velk::ui {

// Describes the rows of ChassisList or EngineList after their control changed; other
// controls are left alone.
void DescribeRecordRows(const DesignEditor& design, const Control& control, QListWidget* list);

}  // namespace velk::ui

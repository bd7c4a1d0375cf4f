/*
 * Looks up the catalogue record behind each row of the chassis or engine list by the row's name,
 * and puts its summary on the list item as tooltip and accessible description.
 */
#include "ui/record_tooltips.h"

#include <QListWidget>
#include <algorithm>

#include "ui/file_text.h"
#include "workspace/design_editor.h"
#include "workspace/record_summary.h"

namespace velk::ui {
namespace {

void Describe(QListWidgetItem* item, const std::string& summary) {
  const QString text = FromFileText(summary);
  item->setToolTip(text);
  // The tooltip keeps its line breaks, while the description becomes one line: "A\nB" turns into
  // "A; B".
  item->setData(Qt::AccessibleDescriptionRole,
                QString(text).replace(QLatin1Char('\n'), QStringLiteral("; ")));
}

}  // namespace

void DescribeRecordRows(const DesignEditor& design, const Control& control, QListWidget* list) {
  const bool chassis_rows = control.name == "ChassisList";
  if (!list || (!chassis_rows && control.name != "EngineList")) return;
  // The engines are those of the chassis chosen in the list.
  const ChassisPtr* chassis =
      chassis_rows ? nullptr
                   : design.catalogue.ChassisCatalogue.Find(design.Controls().ChassisList.SelectedText());
  // The shorter of the list and its control bounds the loop, so 5 items against 3 rows describe 3.
  const int count = std::min(list->count(), static_cast<int>(control.rows.size()));
  for (int row = 0; row < count; ++row) {
    const std::string& name = control.rows[static_cast<std::size_t>(row)];
    if (chassis_rows) {
      if (const ChassisPtr* found = design.catalogue.ChassisCatalogue.Find(name)) {
        Describe(list->item(row), ChassisSummary(**found));
      }
    } else if (chassis) {
      if (const EnginePtr* found = (*chassis)->EngineC.Find(name))
        Describe(list->item(row), EngineSummary(**found));
    }
  }
}

}  // namespace velk::ui

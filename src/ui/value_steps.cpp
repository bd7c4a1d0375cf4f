/*
 * Puts each recorded field's calculation steps into its widget's tooltip and accessible
 * description, skipping fields that the binding has no widget for.
 */
#include "ui/value_steps.h"

#include <QVariant>
#include <QWidget>

#include "ui/file_text.h"

namespace velk::ui {
namespace {

// Where a field keeps what it is, which its steps come before.
constexpr char kFieldDescription[] = "velkFieldDescription";

}  // namespace

void ShowValueSteps(const WindowBinding& binding, const BreakdownRecorder& recorder) {
  for (const FieldBreakdown& field : recorder.Fields()) {
    QWidget* widget = binding.Widget(field.field);
    if (!widget) continue;
    QVariant kept = widget->property(kFieldDescription);
    // The original description is saved on the first call, before the steps overwrite it;
    // otherwise each recalculation would stack new steps on the old ones. An empty description
    // still makes a valid QVariant, so it is saved too.
    if (!kept.isValid()) {
      kept = widget->accessibleDescription();
      widget->setProperty(kFieldDescription, kept);
    }
    const QString description = kept.toString();
    QString steps = FromFileText(DescribeSteps(recorder, field));
    if (!description.isEmpty()) steps += QLatin1Char('\n') + description;
    widget->setToolTip(steps);
    widget->setAccessibleDescription(steps);
  }
}

}  // namespace velk::ui

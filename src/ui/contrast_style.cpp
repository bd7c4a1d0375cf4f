#include "ui/contrast_style.h"

#include <QPainter>
#include <QStyleOption>

#include "ui/contrast.h"

namespace velk::ui {
namespace {

// Styles draw a scroll bar's groove and a box's face a shade off the window colour;
// the margin keeps the contrast against those shades too.
constexpr double kShadeMargin = 0.6;

// A grey of the window's own tint that stands out from it.
QColor ControlLine(const QPalette& palette) {
  const QColor window = palette.color(QPalette::Window);
  return LegibleOn(window, window, kControlContrast + kShadeMargin);
}

}  // namespace

ContrastStyle::ContrastStyle(QStyle* base) : QProxyStyle(base) {}

void ContrastStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const {
  QProxyStyle::drawPrimitive(element, option, painter, widget);
  if (element != PE_IndicatorCheckBox || !(option->state & State_Enabled)) return;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->setBrush(Qt::NoBrush);
  painter->setPen(QPen(ControlLine(option->palette), 1));
  painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
  painter->restore();
}

void ContrastStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                       QPainter* painter, const QWidget* widget) const {
  QProxyStyle::drawComplexControl(control, option, painter, widget);
  if (control != CC_ScrollBar || !(option->subControls & SC_ScrollBarSlider) ||
      !(option->state & State_Enabled)) {
    return;
  }
  const QRect handle = subControlRect(control, option, SC_ScrollBarSlider, widget).adjusted(1, 1, -1, -1);
  if (handle.isEmpty()) return;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->fillRect(handle, ControlLine(option->palette));
  painter->restore();
}

QString StyleName(const QStyle* style) {
  if (const auto* proxy = qobject_cast<const QProxyStyle*>(style)) style = proxy->baseStyle();
  return style->name();
}

}  // namespace velk::ui

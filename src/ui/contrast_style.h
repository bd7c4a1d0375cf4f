// The application's style with the parts that a user must see to use a control drawn
// strongly enough: an unchecked box's outline and a scroll bar's handle reach the
// contrast that WCAG asks of such parts (3:1) against the window in every palette,
// where Fusion's own outline, a shade of the window colour, nearly vanishes.
#pragma once

#include <QProxyStyle>

namespace velk::ui {

class ContrastStyle : public QProxyStyle {
 public:
  // Takes base over; null for the application's default style.
  explicit ContrastStyle(QStyle* base);

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget = nullptr) const override;
};

// The name QStyleFactory knows a style by; of a proxy such as ContrastStyle, the style inside.
QString StyleName(const QStyle* style);

}  // namespace velk::ui

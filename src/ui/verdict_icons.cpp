#include "ui/verdict_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace velk::ui {
namespace {

constexpr int kSize = 16;

// The outline of each verdict's shape in a 16 by 16 square.
QPainterPath Shape(Verdict verdict) {
  QPainterPath path;
  switch (verdict) {
    case Verdict::Fits:
      path.addEllipse(QRectF(1, 1, 14, 14));
      break;
    case Verdict::Over:
      path.addPolygon(QPolygonF({QPointF(8, 0.5), QPointF(15.5, 15), QPointF(0.5, 15), QPointF(8, 0.5)}));
      break;
    case Verdict::Limit:
      path.addRect(QRectF(1.5, 1.5, 13, 13));
      break;
    case Verdict::Error:
      path.addPolygon(QPolygonF({QPointF(8, 0.5), QPointF(15.5, 8), QPointF(8, 15.5), QPointF(0.5, 8), QPointF(8, 0.5)}));
      break;
    case Verdict::Chosen:
      path.addRoundedRect(QRectF(1, 3, 14, 10), 3, 3);
      break;
  }
  return path;
}

// The sign inside the shape, drawn in white lines.
void DrawSign(QPainter& painter, Verdict verdict) {
  switch (verdict) {
    case Verdict::Fits:  // a tick
      painter.drawPolyline(QPolygonF({QPointF(4.5, 8.5), QPointF(7, 11), QPointF(11.5, 5)}));
      break;
    case Verdict::Over:  // an exclamation mark
      painter.drawLine(QPointF(8, 5.5), QPointF(8, 10));
      painter.drawPoint(QPointF(8, 12.8));
      break;
    case Verdict::Limit:  // a bar: no entry
      painter.drawLine(QPointF(4.5, 8), QPointF(11.5, 8));
      break;
    case Verdict::Error:  // a cross
      painter.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
      painter.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
      break;
    case Verdict::Chosen:  // a dot: in the design
      painter.drawPoint(QPointF(8, 8));
      break;
  }
}

QPixmap Draw(Verdict verdict, qreal scale) {
  QPixmap pixmap(QSize(kSize, kSize) * scale);
  pixmap.setDevicePixelRatio(scale);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // A dark rim keeps the shape apart from a light list, the fill from a dark one.
  painter.setPen(QPen(QColor(20, 20, 20, 200), 1));
  painter.setBrush(VerdictColour(verdict));
  painter.drawPath(Shape(verdict));
  painter.setPen(QPen(Qt::white, verdict == Verdict::Chosen ? 4 : 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  DrawSign(painter, verdict);
  return pixmap;
}

}  // namespace

QColor VerdictColour(Verdict verdict) {
  switch (verdict) {
    case Verdict::Fits:
      return QColor(0x2f, 0x9e, 0x44);
    case Verdict::Over:
      return QColor(0xd9, 0x73, 0x0d);
    case Verdict::Limit:
      return QColor(0xd6, 0x45, 0x45);
    case Verdict::Error:
      return QColor(0xa8, 0x4f, 0xc4);
    case Verdict::Chosen:
      return QColor(0x3b, 0x82, 0xd6);
  }
  return {};
}

QIcon VerdictIcon(Verdict verdict) {
  QIcon icon;
  for (qreal scale : {1.0, 2.0}) icon.addPixmap(Draw(verdict, scale));
  return icon;
}

}  // namespace velk::ui

#include "ui/window_placement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace velk::ui {
namespace {

// Room for a title bar and a thin border until the window system tells the real frame.
constexpr QMargins kFrameAllowance(4, 32, 4, 4);

}  // namespace

QRect FitIntoArea(const QRect& frame, const QRect& area) {
  const QSize size(std::min(frame.width(), area.width()), std::min(frame.height(), area.height()));
  const int left = std::clamp(frame.left(), area.left(), area.right() + 1 - size.width());
  const int top = std::clamp(frame.top(), area.top(), area.bottom() + 1 - size.height());
  return QRect(QPoint(left, top), size);
}

QMargins FrameMargins(const QWidget& window) {
  // A shown window's frame is what the window system drew, none without decorations.
  if (!window.isVisible()) return kFrameAllowance;
  const QRect frame = window.frameGeometry();
  const QRect inner = window.geometry();
  return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                  frame.bottom() - inner.bottom());
}

void FitIntoScreen(QWidget& window) {
  const QScreen* screen = window.screen();
  if (!screen) return;
  const QMargins margins = FrameMargins(window);
  const QRect frame = window.geometry().marginsAdded(margins);
  const QRect fitted = FitIntoArea(frame, screen->availableGeometry()).marginsRemoved(margins);
  if (fitted == window.geometry()) return;
  window.resize(fitted.size());
  window.move(fitted.topLeft() - QPoint(margins.left(), margins.top()));
}

void FillScreen(QWidget& window) {
  const QScreen* screen = window.screen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  window.resize(area.marginsRemoved(FrameMargins(window)).size());
  window.move(area.topLeft());
}

}  // namespace velk::ui

#include "ui/contrast.h"

#include <algorithm>
#include <cmath>

namespace velk::ui {
namespace {

double Luminance(const QColor& colour) {
  const auto linear = [](double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

}  // namespace

double Contrast(const QColor& a, const QColor& b) {
  const double lighter = std::max(Luminance(a), Luminance(b));
  const double darker = std::min(Luminance(a), Luminance(b));
  return (lighter + 0.05) / (darker + 0.05);
}

QColor LegibleOn(const QColor& colour, const QColor& background, double contrast) {
  const int step = background.lightness() < 128 ? 8 : -8;
  QColor legible = colour.toHsl();
  // Black and white both read on any background, so the walk ends at one of them at the latest.
  while (Contrast(legible, background) < contrast && legible.lightness() > 0 && legible.lightness() < 255) {
    legible.setHsl(legible.hslHue(), legible.hslSaturation(), std::clamp(legible.lightness() + step, 0, 255));
  }
  return legible.toRgb();
}

}  // namespace velk::ui

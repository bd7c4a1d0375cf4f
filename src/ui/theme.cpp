/*
 * Switches the application between its starting look and a Fusion look in a light or dark palette,
 * and turns the choice into a settings name and back. ApplicationTheme records the style name and
 * palette when it is built, Apply replaces both, and the destructor puts the recorded ones back.
 * It therefore has to be built while the original look is still in force.
 */
#include "ui/theme.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include "ui/contrast_style.h"
#include "ui/settings.h"

namespace velk::ui {
namespace {

struct Named {
  Theme theme;
  const char* name;
};
// These names are what the settings hold: after changing one, a choice saved under the old name
// would read back as System.
constexpr Named kNames[] = {{Theme::System, "system"}, {Theme::Light, "light"}, {Theme::Dark, "dark"}};

QPalette DarkPalette() {
  const QColor window(53, 53, 53);
  const QColor base(35, 35, 35);
  const QColor text(240, 240, 240);
  const QColor disabled_text(150, 150, 150);
  QPalette palette;
  palette.setColor(QPalette::Window, window);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Base, base);
  palette.setColor(QPalette::AlternateBase, window);
  palette.setColor(QPalette::ToolTipBase, base);
  palette.setColor(QPalette::ToolTipText, text);
  palette.setColor(QPalette::PlaceholderText, disabled_text);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::Button, window);
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::BrightText, QColor(255, 110, 110));
  palette.setColor(QPalette::Light, QColor(80, 80, 80));
  palette.setColor(QPalette::Midlight, QColor(66, 66, 66));
  palette.setColor(QPalette::Mid, QColor(45, 45, 45));
  palette.setColor(QPalette::Dark, QColor(25, 25, 25));
  palette.setColor(QPalette::Shadow, QColor(0, 0, 0));
  palette.setColor(QPalette::Link, QColor(110, 170, 255));
  palette.setColor(QPalette::Highlight, QColor(42, 110, 190));
  palette.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
  // setColor without a group sets every group, so the disabled colours must come after the general
  // ones or they would be overwritten.
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(QPalette::Disabled, role, disabled_text);
  }
  palette.setColor(QPalette::Disabled, QPalette::Base, window);
  return palette;
}

}  // namespace

Theme SavedTheme() {
  const QString saved = Settings().ThemeName();
  for (const Named& named : kNames) {
    if (saved == QLatin1String(named.name)) return named.theme;
  }
  return Theme::System;
}

void SaveTheme(Theme theme) {
  for (const Named& named : kNames) {
    if (named.theme == theme) Settings().SetThemeName(QString::fromLatin1(named.name));
  }
}

QColor WarningColour(const QPalette& palette) {
  // Judged by the palette's Base: the dark palette's (35, 35, 35) has lightness 35, below 128, and
  // gives the dark red; a white Base has 255 and gives the light one.
  return palette.color(QPalette::Base).lightness() < 128 ? QColor(122, 31, 31) : QColor(255, 192, 192);
}

ApplicationTheme::ApplicationTheme()
    : system_style_(StyleName(QApplication::style())), system_palette_(QApplication::palette()) {}

ApplicationTheme::~ApplicationTheme() {
  // Without a call to Apply nothing was replaced, so there is nothing to put back.
  if (!applied_) return;
  QApplication::setStyle(QStyleFactory::create(system_style_));
  QApplication::setPalette(system_palette_);
}

void ApplicationTheme::Apply(Theme theme) {
  // current_ starts as System, so without applied_ the first Apply(System) would return here and
  // the ContrastStyle would not be installed.
  if (applied_ && theme == current_) return;
  applied_ = true;
  current_ = theme;
  // The system's look too is drawn with outlines that show.
  const bool system = theme == Theme::System;
  QStyle* style = QStyleFactory::create(system ? system_style_ : QStringLiteral("Fusion"));
  const QPalette palette = system                 ? system_palette_
                           : theme == Theme::Dark ? DarkPalette()
                                                  : style->standardPalette();
  QApplication::setStyle(new ContrastStyle(style));
  // Set after the style, because switching styles can reset the application's palette.
  QApplication::setPalette(palette);
}

}  // namespace velk::ui

// The user's settings of the desktop program, kept by QSettings in ~/.config/velk/velk.conf:
// the recent design files, the folder of the last file dialog, the window's place, its
// splitters, the theme and where the sheet opens.
// The companion tool never reads or writes them.
#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>

namespace velk::ui {

class Settings {
 public:
  static constexpr int kRecentFiles = 8;

  Settings();

  // The design files opened or saved last, the most recent first.
  QStringList RecentFiles() const;
  void AddRecentFile(const QString& file);
  void RemoveRecentFile(const QString& file);

  QString LastFolder() const;
  void SetLastFolder(const QString& folder);

  QByteArray WindowGeometry() const;
  void SetWindowGeometry(const QByteArray& geometry);

  // A splitter's positions by its name, as QSplitter::saveState gives them.
  QByteArray SplitterState(const QString& splitter) const;
  void SetSplitterState(const QString& splitter, const QByteArray& state);

  // Whether the sheet opens in a window of its own rather than beside the design.
  bool SheetInOwnWindow() const;
  void SetSheetInOwnWindow(bool own);

  // The theme's name as View > Theme chose it; empty before the first choice.
  QString ThemeName() const;
  void SetThemeName(const QString& name);

 private:
  QSettings settings_;
};

}  // namespace velk::ui

// The user's settings of the desktop program, kept by QSettings in ~/.config/velk/velk.conf:
// the recent design files, the folder of the last file dialog, the window's place, its
// splitters, the theme, where the sheet opens, the editor that opens a book and the
// targets on values.
// The companion tool never reads or writes them. The file is read only when it is a
// regular file of a size that the program could have written; otherwise the program runs
// on the defaults and leaves the file alone. Every limit holds for what is read, too.
#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

namespace velk::ui {

class Settings {
 public:
  static constexpr int kRecentFiles = 8;
  // Far above what the program writes: eight file names, a folder, the window's place.
  static constexpr qint64 kMaxFileBytes = 1 << 20;

  Settings();
  ~Settings();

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

  // The targets on values as the user wrote them ("Suggested cost <= 900"): the
  // window's, kept across New and from one run to the next, never in a design file.
  QString Targets() const;
  void SetTargets(const QString& targets);

  // The command that opens a book at a line (%f the file, %l the line, %c the column);
  // empty for the desktop's own handler.
  QString EditorCommand() const;
  void SetEditorCommand(const QString& command);

 private:
  QVariant Value(const QString& key) const;
  void SetValue(const QString& key, const QVariant& value);

  // Null when the file is not one to read: the settings of this run are then kept here
  // alone, in values_.
  std::unique_ptr<QSettings> settings_;
  QVariantMap values_;
};

}  // namespace velk::ui

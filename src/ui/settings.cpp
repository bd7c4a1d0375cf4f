#include "ui/settings.h"

namespace velk::ui {
namespace {

const QString kRecentFilesKey = QStringLiteral("recentFiles");
const QString kLastFolderKey = QStringLiteral("lastFolder");
const QString kGeometryKey = QStringLiteral("window/geometry");
const QString kThemeKey = QStringLiteral("view/theme");
const QString kSplitterGroup = QStringLiteral("window/splitter/");
const QString kSheetWindowKey = QStringLiteral("view/sheetInOwnWindow");

}  // namespace

Settings::Settings() : settings_(QStringLiteral("velk"), QStringLiteral("velk")) {}

QStringList Settings::RecentFiles() const { return settings_.value(kRecentFilesKey).toStringList(); }

void Settings::AddRecentFile(const QString& file) {
  QStringList files = RecentFiles();
  files.removeAll(file);
  files.prepend(file);
  while (files.size() > kRecentFiles) files.removeLast();
  settings_.setValue(kRecentFilesKey, files);
}

void Settings::RemoveRecentFile(const QString& file) {
  QStringList files = RecentFiles();
  files.removeAll(file);
  settings_.setValue(kRecentFilesKey, files);
}

QString Settings::LastFolder() const { return settings_.value(kLastFolderKey).toString(); }

void Settings::SetLastFolder(const QString& folder) { settings_.setValue(kLastFolderKey, folder); }

QByteArray Settings::WindowGeometry() const { return settings_.value(kGeometryKey).toByteArray(); }

void Settings::SetWindowGeometry(const QByteArray& geometry) { settings_.setValue(kGeometryKey, geometry); }

QByteArray Settings::SplitterState(const QString& splitter) const {
  return settings_.value(kSplitterGroup + splitter).toByteArray();
}

void Settings::SetSplitterState(const QString& splitter, const QByteArray& state) {
  settings_.setValue(kSplitterGroup + splitter, state);
}

bool Settings::SheetInOwnWindow() const { return settings_.value(kSheetWindowKey, false).toBool(); }

void Settings::SetSheetInOwnWindow(bool own) { settings_.setValue(kSheetWindowKey, own); }

QString Settings::ThemeName() const { return settings_.value(kThemeKey).toString(); }

void Settings::SetThemeName(const QString& name) { settings_.setValue(kThemeKey, name); }

}  // namespace velk::ui

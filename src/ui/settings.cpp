#include "ui/settings.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace velk::ui {
namespace {

const QString kRecentFilesKey = QStringLiteral("recentFiles");
const QString kLastFolderKey = QStringLiteral("lastFolder");
const QString kGeometryKey = QStringLiteral("window/geometry");
const QString kThemeKey = QStringLiteral("view/theme");
const QString kSplitterGroup = QStringLiteral("window/splitter/");
const QString kSheetWindowKey = QStringLiteral("view/sheetInOwnWindow");
const QString kEditorCommandKey = QStringLiteral("books/editorCommand");
const QString kTargetsKey = QStringLiteral("view/targets");
// Far more than a few targets need.
constexpr qsizetype kMaxTargetsLength = 1000;

// The longest path the system takes, and far more than a window's saved place needs.
constexpr qsizetype kMaxPathLength = 4096;
constexpr qsizetype kMaxGeometryBytes = 4096;

// Where QSettings keeps the settings of the program "velk" of the organisation "velk".
// The file is named, not left to QSettings, so that no other file (the organisation's,
// the system's) is read beside it.
QString SettingsFile() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/velk/velk.conf");
}

// A pipe would hold the start for ever, a huge file would fill the memory, and a link
// that leads nowhere would be written through: only a missing file or a regular one of
// bounded size is taken.
bool MayRead(const QString& file) {
  const QFileInfo info(file);
  if (info.isSymLink() && !info.exists()) return false;
  if (!info.exists()) return true;
  return info.isFile() && info.size() <= Settings::kMaxFileBytes;
}

bool IsPath(const QString& text) { return !text.isEmpty() && text.size() <= kMaxPathLength; }

}  // namespace

Settings::Settings() {
  const QString file = SettingsFile();
  if (MayRead(file)) settings_ = std::make_unique<QSettings>(file, QSettings::IniFormat);
}

Settings::~Settings() = default;

QVariant Settings::Value(const QString& key) const {
  return settings_ ? settings_->value(key) : values_.value(key);
}

void Settings::SetValue(const QString& key, const QVariant& value) {
  if (settings_) {
    settings_->setValue(key, value);
  } else {
    values_.insert(key, value);
  }
}

QStringList Settings::RecentFiles() const {
  QStringList files;
  for (const QString& file : Value(kRecentFilesKey).toStringList()) {
    if (files.size() == kRecentFiles) break;
    if (IsPath(file) && !files.contains(file)) files.append(file);
  }
  return files;
}

void Settings::AddRecentFile(const QString& file) {
  QStringList files = RecentFiles();
  files.removeAll(file);
  files.prepend(file);
  while (files.size() > kRecentFiles) files.removeLast();
  SetValue(kRecentFilesKey, files);
}

void Settings::RemoveRecentFile(const QString& file) {
  QStringList files = RecentFiles();
  files.removeAll(file);
  SetValue(kRecentFilesKey, files);
}

QString Settings::LastFolder() const {
  const QString folder = Value(kLastFolderKey).toString();
  return IsPath(folder) ? folder : QString();
}

void Settings::SetLastFolder(const QString& folder) { SetValue(kLastFolderKey, folder); }

QByteArray Settings::WindowGeometry() const {
  const QByteArray geometry = Value(kGeometryKey).toByteArray();
  return geometry.size() <= kMaxGeometryBytes ? geometry : QByteArray();
}

void Settings::SetWindowGeometry(const QByteArray& geometry) { SetValue(kGeometryKey, geometry); }

QByteArray Settings::SplitterState(const QString& splitter) const {
  return Value(kSplitterGroup + splitter).toByteArray();
}

void Settings::SetSplitterState(const QString& splitter, const QByteArray& state) {
  SetValue(kSplitterGroup + splitter, state);
}

bool Settings::SheetInOwnWindow() const { return Value(kSheetWindowKey).toBool(); }

void Settings::SetSheetInOwnWindow(bool own) { SetValue(kSheetWindowKey, own); }

QString Settings::ThemeName() const { return Value(kThemeKey).toString(); }

void Settings::SetThemeName(const QString& name) { SetValue(kThemeKey, name); }

QString Settings::Targets() const {
  const QString targets = Value(kTargetsKey).toString();
  return targets.size() <= kMaxTargetsLength ? targets : QString();
}

void Settings::SetTargets(const QString& targets) { SetValue(kTargetsKey, targets.left(kMaxTargetsLength)); }

QString Settings::EditorCommand() const {
  const QString command = Value(kEditorCommandKey).toString();
  return command.size() <= kMaxPathLength ? command : QString();
}

void Settings::SetEditorCommand(const QString& command) { SetValue(kEditorCommandKey, command); }

}  // namespace velk::ui

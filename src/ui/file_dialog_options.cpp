/*
 * Stateless translations from the common dialog's settings to Qt's. The filter list becomes Qt's
 * name filters, from which a 1-based index picks one. The flags are read together with whether the
 * dialog saves, since most of them matter in one direction only.
 */
#include "ui/file_dialog_options.h"

#include <QFileInfo>

#include "ui/file_text.h"

namespace velk::ui {
namespace {

// Qt reads "*.*" as "names with a dot"; the common dialog means every file.
QString QtPattern(QString pattern) {
  pattern = pattern.trimmed();
  return pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern;
}

}  // namespace

QStringList QtNameFilters(std::string_view filter_list) {
  const QStringList parts = FromFileText(filter_list).split(QLatin1Char('|'));
  QStringList filters;
  // Parts pair up as description and patterns: "A|*.a|B" has three, so the loop ends at i = 2 and
  // B is left out.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      patterns.append(QtPattern(pattern));
    }
    filters.append(parts[i].trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                   QLatin1Char(')'));
  }
  return filters;
}

QString SelectedNameFilter(const QStringList& filters, int filter_index) {
  if (filters.isEmpty()) return {};
  // With two filters, 2 gives filters[1], while 0 and 3 give the first.
  if (filter_index < 1 || filter_index > filters.size()) return filters.front();
  return filters[filter_index - 1];
}

QFileDialog::FileMode FileModeFor(bool save, int flags) {
  // Tested before the single-file flag: with both set (512 + 4096 = 4608) several files can still
  // be picked.
  if (!save && (flags & kAllowMultiSelect)) return QFileDialog::ExistingFiles;
  if (!save && (flags & kFileMustExist)) return QFileDialog::ExistingFile;
  return QFileDialog::AnyFile;
}

QFileDialog::Options OptionsFor(bool save, int flags) {
  QFileDialog::Options options;
  // Qt asks before overwriting by default, so it is the missing flag that needs an option.
  if (save && !(flags & kOverwritePrompt)) options |= QFileDialog::DontConfirmOverwrite;
  return options;
}

QString WithDefaultExtension(const QString& path, const QString& default_extension) {
  QString extension = default_extension;
  if (extension.startsWith(QLatin1Char('.'))) extension.remove(0, 1);
  if (extension.isEmpty() || path.isEmpty()) return path;
  const QString name = QFileInfo(path).fileName();
  // A dot anywhere in the name counts as an extension, one in a folder does not: with "vlk",
  // "a.b/car" becomes "a.b/car.vlk" and "car.v2" stays.
  if (name.isEmpty() || name.contains(QLatin1Char('.'))) return path;
  return path + QLatin1Char('.') + extension;
}

QString FileDialogTitle(bool save, std::string_view default_extension, int flags) {
  const QString extension = QString::fromUtf8(default_extension.data(), static_cast<qsizetype>(default_extension.size()))
                                .toLower()
                                .remove(QLatin1Char('.'));
  if (!save) {
    return (flags & kAllowMultiSelect) ? QStringLiteral("Choose Designs for One PDF") : QStringLiteral("Open Design");
  }
  if (extension == QLatin1String("vlk")) return QStringLiteral("Save Design As");
  if (extension == QLatin1String("htm")) return QStringLiteral("Export Design to HTML");
  if (extension == QLatin1String("pdf")) return QStringLiteral("Export Sheet to PDF");
  if (extension == QLatin1String("png")) return QStringLiteral("Export Sheet as Image");
  return QStringLiteral("Save");
}

}  // namespace velk::ui

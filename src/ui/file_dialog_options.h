// How the common file dialog's settings read in Qt's terms: the "|"-separated filter
// list, the option flags, and the default extension for a name typed without one.
#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>
#include <string_view>

namespace velk::ui {

// The common dialog's option flags that have a Qt counterpart.
inline constexpr int kOverwritePrompt = 2;
inline constexpr int kAllowMultiSelect = 512;
inline constexpr int kFileMustExist = 4096;

// "Velk Files|*.vlk|All Files|*.*" as {"Velk Files (*.vlk)", "All Files (*)"}. Several
// patterns of one filter are separated by ";" in the list and by blanks for Qt; a
// dangling description without a pattern is dropped.
QStringList QtNameFilters(std::string_view filter_list);

// The filter that a 1-based filter index selects, or the first one when the index lies
// outside the list.
QString SelectedNameFilter(const QStringList& filters, int filter_index);

QFileDialog::FileMode FileModeFor(bool save, int flags);
QFileDialog::Options OptionsFor(bool save, int flags);

// What the dialog does, as its title says: each of the program's file dialogs is told
// apart by whether it saves, its default extension and whether it picks several files.
QString FileDialogTitle(bool save, std::string_view default_extension, int flags);

// The default extension (".vlk" or "vlk") appended to a path whose file name has
// none; any other path comes back unchanged.
QString WithDefaultExtension(const QString& path, const QString& default_extension);

}  // namespace velk::ui

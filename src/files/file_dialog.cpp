/*
 * Settings are built from the window's remembered file name, may then have that name replaced by
 * one made from the design's name, and go last to the dialog. The path chosen there is written
 * back to the window, so each accepted choice shapes what the next dialog offers.
 */
#include "files/file_dialog.h"

#include "workspace/design_editor.h"

namespace velk {

FileDialogSettings PrepareFileDialog(DesignEditor& window, bool save, std::string default_extension,
                                     int filter_index, int flags) {
  FileDialogSettings settings;
  settings.save = save;
  settings.default_extension = std::move(default_extension);
  settings.filter_index = filter_index;
  settings.flags = flags;
  settings.file_name = std::filesystem::path(window.remembered_file_name).replace_extension().string();
  return settings;
}

std::string DesignFileName(std::string_view design_name) {
  constexpr std::string_view kNeverInAFileName = "/\\:*?\"<>|";
  std::string name;
  for (const char c : design_name) {
    // As a plain char, a UTF-8 byte from 0x80 up may be negative and would be dropped as a control
    // character.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f || kNeverInAFileName.find(c) != std::string_view::npos) continue;
    name.push_back(c);
  }
  // Trimming follows the filter, which can expose new ends: "/ .Mk.2?." becomes " .Mk.2.", then
  // "Mk.2".
  const std::size_t first = name.find_first_not_of(" .");
  if (first == std::string::npos) return {};
  return name.substr(first, name.find_last_not_of(" .") - first + 1);
}

void OfferDesignName(const DesignEditor& window, FileDialogSettings& settings) {
  const std::string name = DesignFileName(window.Controls().VName.text);
  if (name.empty()) return;
  const std::filesystem::path remembered(window.remembered_file_name);
  const std::filesystem::path folder = remembered.has_filename() ? remembered.parent_path() : remembered;
  settings.file_name = (folder / name).string();
}

std::optional<std::filesystem::path> ShowFileDialog(DesignEditor& window,
                                                    const FileDialogSettings& settings) {
  std::optional<std::string> chosen = window.Dialogs().ChooseFile(settings);
  // Cancelling returns before the assignment, so the earlier remembered name survives.
  if (!chosen) return std::nullopt;
  window.remembered_file_name = *chosen;
  return std::filesystem::path(*chosen);
}

}  // namespace velk

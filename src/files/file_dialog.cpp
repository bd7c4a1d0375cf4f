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

std::optional<std::filesystem::path> ShowFileDialog(DesignEditor& window,
                                                    const FileDialogSettings& settings) {
  std::optional<std::string> chosen = window.Dialogs().ChooseFile(settings);
  if (!chosen) return std::nullopt;
  window.remembered_file_name = *chosen;
  return std::filesystem::path(*chosen);
}

}  // namespace velk

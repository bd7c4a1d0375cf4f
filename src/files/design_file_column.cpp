/*
 * Loads a design file into a scratch editor made from the window and gives back either a column or
 * a failure text, never both. A load that finished but left entries out counts as a failure too.
 */
#include "files/design_file_column.h"

#include "files/design_file.h"
#include "workspace/scratch_design.h"

namespace velk {

DesignFileColumn ReadDesignColumn(const DesignEditor& window, const std::filesystem::path& file) {
  ScratchDesign scratch(window);
  const DesignFileResult loaded = OpenDesignFile(scratch.Window(), file);
  DesignFileColumn read;
  if (!loaded.done) {
    read.failure = file.string() + " could not be read: " + loaded.reason;
  } else if (!loaded.left_out.empty()) {
    std::string left_out;
    // The separator goes before every entry but the first, giving "A, B".
    for (const std::string& entry : loaded.left_out) left_out += (left_out.empty() ? "" : ", ") + entry;
    read.failure = file.string() + " was read only in part (" + left_out + ").";
  } else {
    read.column = ColumnOf(scratch.Window(), file.filename().string());
  }
  return read;
}

}  // namespace velk

// Opening a design file: its text read into a Design, then applied to the window in the
// Open command's form, asking about every catalogue entry that the file names.
#include "catalogue/file_bytes.h"
#include "files/design_file.h"
#include "files/design_text.h"
#include "workspace/design_apply.h"
#include "workspace/design_editor.h"

namespace velk {
namespace {

std::string FullPath(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(file, error);
  return (error ? file : full).string();
}

DesignFileResult ReadDesignInto(DesignEditor& window, const std::filesystem::path& file) {
  const std::string full_path = FullPath(file);
  // Only a regular file is read, so that a device or a pipe chosen by mistake cannot hold
  // the program; why it cannot be read is the file's, the message the design's.
  std::string failure;
  const std::optional<std::string> content = ReadFileBytes(file, failure);
  if (!content) return DesignFileResult::Stopped(full_path + " cannot be opened.");

  // A file that ends before its first field stops the load as any early end does.
  switch (CheckDesignHeader(*content)) {
    case DesignHeader::Empty:
      return DesignFileResult::Stopped(full_path + " is empty.");
    case DesignHeader::Foreign: {
      // The first field, which names what the file is, stands on its first line.
      DesignFileResult foreign = DesignFileResult::Stopped(full_path + " is not a valid Velk file.");
      foreign.stop_line = 1;
      return foreign;
    }
    case DesignHeader::Valid:
      break;
  }
  const DesignRead read = ReadDesignText(*content);
  const ApplyResult applied = Apply(window, read.design, ApplyHow::Opening(read));
  DesignFileResult result = DesignFileResult::Done();
  result.left_out = applied.left_out;
  result.left_out_lines = applied.left_out_lines;
  result.asked_lines = applied.asked_lines;
  if (applied.stop) {
    result.done = false;
    result.reason = "Loading " + full_path + " stopped at line " + std::to_string(applied.stop->line) + ": " +
                    applied.stop->reason + ".";
    result.stop_line = applied.stop->line;
    result.stop_column = applied.stop->column;
  }
  return result;
}

}  // namespace

DesignFileResult LoadDesign(DesignEditor& window, const std::filesystem::path& file) {
  // Every stop is told once, naming the file and, past the first field, the line and
  // why: a window that looks complete after a load that stopped would be saved over
  // the whole design.
  const DesignFileResult result = ReadDesignInto(window, file);
  if (!result.done) window.Dialogs().Message(result.reason);
  return result;
}

}  // namespace velk

#include "files/output_file.h"

#include <system_error>

namespace velk {

std::optional<std::string> OutputOverDesign(const std::filesystem::path& design,
                                            const std::filesystem::path& output) {
  if (design.empty() || output.empty()) return std::nullopt;
  // Both must exist to be compared: an output that does not exist yet is no design.
  std::error_code error;
  if (!std::filesystem::equivalent(design, output, error) || error) return std::nullopt;
  return "Error during export: " + output.string() + " is the design file " + design.string() +
         " itself; nothing was written.";
}

}  // namespace velk

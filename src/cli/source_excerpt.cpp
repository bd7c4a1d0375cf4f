/*
 * Cuts one line out of a file's bytes and sets a caret under the column, which is counted in bytes
 * from 1. For keeps the text and line starts of the last file asked for, so that a run of findings
 * in one file reads it once. ShownWidth turns the bytes before the column into the caret's indent.
 */
#include "cli/source_excerpt.h"

#include <string_view>

#include "catalogue/file_bytes.h"
#include "text/windows1252.h"
#include "workspace/user_dialogs.h"

namespace velk::cli {
namespace {

// How many places a terminal gives the line's first bytes once they are escaped and in
// UTF-8: the caret has to stand under the character the column counts to.
std::size_t ShownWidth(std::string_view bytes, bool utf8) {
  std::size_t width = 0;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\\' || byte == '\t' || byte == '\r' || byte == '\n') {
      width += 2;
    } else if (byte < 0x20 || byte == 0x7f) {
      width += 4;
    } else if (!utf8 || (byte & 0xc0) != 0x80) {
      // A UTF-8 continuation byte takes no place of its own: the bytes C3 A9 count as one
      // character, but as two in a text that is not UTF-8.
      ++width;
    }
  }
  return width;
}

}  // namespace

std::string SourceExcerpts::For(const SourcePlace& place) {
  if (place.file.empty() || place.line <= 0 || place.column <= 0) return {};
  if (place.file != file_) {
    file_ = place.file;
    std::string failure;
    // A file that cannot be read is remembered as an empty text, so later findings in it do not
    // try again.
    text_ = ReadFileBytes(file_, failure).value_or(std::string());
    line_starts_ = {0};
    for (std::size_t at = text_.find('\n'); at != std::string::npos; at = text_.find('\n', at + 1))
      line_starts_.push_back(at + 1);
  }
  const auto index = static_cast<std::size_t>(place.line - 1);
  if (index >= line_starts_.size() || line_starts_[index] >= text_.size()) return {};
  std::string_view line = std::string_view(text_).substr(line_starts_[index]);
  line = line.substr(0, line.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::string shown = Utf8FromFileText(line);
  // A line that the conversion leaves unchanged was already UTF-8 or plain ASCII.
  const bool utf8 = shown == line;
  const std::string_view before = line.substr(0, static_cast<std::size_t>(place.column - 1));
  return EscapeText(shown) + '\n' + std::string(ShownWidth(before, utf8), ' ') + "^\n";
}

}  // namespace velk::cli

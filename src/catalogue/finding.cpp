/*
 * Puts findings in order, writes them as text lines or JSON, and works out where in a file a piece
 * of text lies. A zero line or column means unknown throughout: FindingLine leaves the number out,
 * FindingsJson writes null, and PlaceWithin does not count on from it. SortFindings relies on the
 * memberwise comparison of Finding, so severity and then reason decide between findings at one
 * place.
 */
#include "catalogue/finding.h"

#include <algorithm>
#include <cstdio>

#include "text/windows1252.h"

namespace velk {
namespace {

// A JSON string: the reason holds file bytes, so every control character is escaped, and
// a text that is not UTF-8 is read as Windows-1252, as the window shows it.
void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : Utf8FromFileText(text)) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x",
                        static_cast<unsigned>(static_cast<unsigned char>(c)));
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void AppendJsonNumber(std::string& out, int number) { out += number > 0 ? std::to_string(number) : "null"; }

}  // namespace

std::string_view SeverityName(Severity severity) {
  switch (severity) {
    case Severity::Error:
      return "error";
    case Severity::Warning:
      return "warning";
    case Severity::Note:
      break;
  }
  return "note";
}

void SortFindings(std::vector<Finding>& findings) {
  std::sort(findings.begin(), findings.end());
  // unique drops only neighbours, so the sort must come first; findings that differ in severity or
  // reason alone both stay.
  findings.erase(std::unique(findings.begin(), findings.end()), findings.end());
}

bool HasErrors(const std::vector<Finding>& findings) {
  return std::any_of(findings.begin(), findings.end(),
                     [](const Finding& finding) { return finding.severity == Severity::Error; });
}

std::string FindingLine(const Finding& finding) {
  std::string line;
  if (!finding.place.file.empty()) {
    line = finding.place.file;
    if (finding.place.line > 0) {
      line += ":" + std::to_string(finding.place.line);
      if (finding.place.column > 0) line += ":" + std::to_string(finding.place.column);
    }
    line += ": ";
  }
  line += SeverityName(finding.severity);
  line += ": ";
  line += finding.reason;
  return line;
}

std::string FindingsJson(const std::vector<Finding>& findings) {
  std::string out = "[";
  for (const Finding& finding : findings) {
    // Before the first object only the opening bracket is there, so a size above 1 means a comma
    // is due.
    if (out.size() > 1) out += ",";
    out += "\n  {\"file\": ";
    if (finding.place.file.empty()) {
      out += "null";
    } else {
      AppendJsonString(out, finding.place.file);
    }
    out += ", \"line\": ";
    AppendJsonNumber(out, finding.place.line);
    out += ", \"column\": ";
    AppendJsonNumber(out, finding.place.column);
    out += ", \"severity\": ";
    AppendJsonString(out, SeverityName(finding.severity));
    out += ", \"reason\": ";
    AppendJsonString(out, finding.reason);
    out += "}";
  }
  out += findings.empty() ? "]\n" : "\n]\n";
  return out;
}

SourcePlace PlaceWithin(const SourcePlace& start, std::string_view text, std::size_t offset) {
  SourcePlace place = start;
  if (place.line == 0) return place;
  offset = std::min(offset, text.size());
  const std::string_view before = text.substr(0, offset);
  const std::size_t last_feed = before.rfind('\n');
  if (last_feed == std::string_view::npos) {
    // Without a line feed before the offset the column moves along the starting line, unless it is
    // unknown.
    if (place.column > 0) place.column += static_cast<int>(offset);
    return place;
  }
  place.line += static_cast<int>(std::count(before.begin(), before.end(), '\n'));
  // In "ab\ncd" offset 4 is the d: the last feed is at 2, so the column is 2, whatever column the
  // text began in.
  place.column = static_cast<int>(offset - last_feed);
  return place;
}

}  // namespace velk

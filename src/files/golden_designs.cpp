#include "files/golden_designs.h"

#include <algorithm>

#include "catalogue/file_bytes.h"
#include "files/design_file.h"
#include "text/message_text.h"
#include "workspace/design_editor.h"

namespace velk {
namespace {

std::string OneLine(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return text;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

// The first line where the saved text parts from the file's own.
void CompareSaved(const std::string& file_name, const std::string& original, const std::string& saved,
                  std::vector<Finding>& findings) {
  if (original == saved) return;
  const std::vector<std::string_view> was = SplitLines(original);
  const std::vector<std::string_view> now = SplitLines(saved);
  std::size_t line = 0;
  while (line < was.size() && line < now.size() && was[line] == now[line]) ++line;
  const auto shown = [](const std::vector<std::string_view>& lines, std::size_t at) {
    return at < lines.size() ? QuotedForMessage(lines[at]) : std::string("nothing");
  };
  const std::string reason =
      line == was.size() && line == now.size()
          ? "saved again, the design keeps its lines but not its bytes (line ends or the end of the file)"
          : "saved again, the design differs: " + shown(was, line) + " became " + shown(now, line);
  findings.push_back({{file_name, static_cast<int>(line) + 1, 0}, Severity::Error, reason});
}

void CompareExpected(const std::filesystem::path& expect_file, DesignEditor& window,
                     std::vector<Finding>& findings) {
  const std::string file_name = expect_file.filename().string();
  std::string failure;
  const std::optional<std::string> text = ReadFileBytes(expect_file, failure);
  if (!text) {
    findings.push_back({{file_name, 0, 0}, Severity::Error, failure});
    return;
  }
  const std::vector<std::string_view> lines = SplitLines(*text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const SourcePlace place{file_name, static_cast<int>(i) + 1, 0};
    if (lines[i].empty()) continue;
    const std::size_t tab = lines[i].find('\t');
    if (tab == std::string_view::npos) {
      findings.push_back({place, Severity::Error, "a line of FIELD<TAB>VALUE has no tab"});
      continue;
    }
    const std::string_view field = lines[i].substr(0, tab);
    const std::string_view expected = lines[i].substr(tab + 1);
    const Control* control = window.Window().Find(field);
    if (!control) {
      findings.push_back({place, Severity::Error, QuotedForMessage(field) + " is no field of the window"});
      continue;
    }
    const std::string shown = WindowModel::ValueText(*control);
    if (shown != expected) {
      findings.push_back({place, Severity::Error,
                          std::string(field) + " shows " + QuotedForMessage(shown) + ", expected " +
                              QuotedForMessage(expected)});
    }
  }
}

// Records the questions apart from the messages: nobody is there to answer one.
class UnattendedDialogs : public ScriptedDialogs {
 public:
  bool AskYesNo(const std::string& text) override {
    questions.push_back(text);
    return ScriptedDialogs::AskYesNo(text);
  }
  Answer AskYesNoCancel(const std::string& text) override {
    questions.push_back(text);
    return ScriptedDialogs::AskYesNoCancel(text);
  }
  std::vector<std::string> questions;
};

void CheckDesign(const std::filesystem::path& program_folder, const std::filesystem::path& design,
                 std::vector<Finding>& findings) {
  const std::string file_name = design.filename().string();
  std::string failure;
  const std::optional<std::string> original = ReadFileBytes(design, failure);
  if (!original) {
    findings.push_back({{file_name, 0, 0}, Severity::Error, failure});
    return;
  }
  // Nobody answers: a question is answered Cancel (or No), and is itself a finding.
  UnattendedDialogs dialogs;
  DesignEditor window(dialogs, program_folder);
  window.StartUp();
  const std::size_t before = dialogs.messages.size();
  const DesignFileResult loaded = OpenDesignFile(window, design);
  for (std::size_t i = before; i < dialogs.messages.size(); ++i) {
    const std::string& text = dialogs.messages[i];
    const bool asked =
        std::find(dialogs.questions.begin(), dialogs.questions.end(), text) != dialogs.questions.end();
    findings.push_back({{file_name, 0, 0},
                        asked ? Severity::Error : Severity::Warning,
                        (asked ? "opening it asks: " : "opening it says: ") + OneLine(text)});
  }
  if (!loaded.done) return;
  std::string saved;
  const DesignFileResult written = SavedDesignText(window, saved);
  if (!written.done) {
    findings.push_back({{file_name, 0, 0}, Severity::Error, OneLine(written.reason)});
  } else {
    CompareSaved(file_name, *original, saved, findings);
  }
  std::filesystem::path expect_file = design;
  expect_file.replace_extension(".expect");
  std::error_code error;
  if (std::filesystem::exists(expect_file, error)) CompareExpected(expect_file, window, findings);
}

}  // namespace

std::vector<Finding> CheckDesigns(const std::filesystem::path& program_folder,
                                  const std::filesystem::path& designs) {
  std::vector<Finding> findings;
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(designs, error)) {
    if (entry.path().extension() == ".vlk") files.push_back(entry.path());
  }
  if (error) {
    findings.push_back(
        {{},
         Severity::Error,
         "the folder " + QuotedForMessage(designs.string()) + " cannot be read: " + error.message()});
  }
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& design : files) CheckDesign(program_folder, design, findings);
  SortFindings(findings);
  return findings;
}

}  // namespace velk

#include "files/golden_designs.h"

#include <algorithm>
#include <functional>

#include "catalogue/file_bytes.h"
#include "files/design_file.h"
#include "script/script_check.h"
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

// An .expect of junk would otherwise give a finding for every line it has.
constexpr int kMaxExpectFindings = 100;

using TellExpect = std::function<void(Severity, const std::string&)>;

// The window's field nearest to a name that is none, as a suggestion.
std::string FieldSuggestion(const std::string& name, const DesignEditor& window) {
  std::vector<std::string> fields;
  for (const auto& control : window.Window().Controls()) fields.push_back(control->name);
  const std::string nearest = NearestName(name, fields, true);
  return nearest.empty() ? "" : "; did you mean " + QuotedForMessage(nearest) + "?";
}

// One line FIELD<TAB>VALUE against what the window's field shows; gives the line as it
// stays, which an update gives the value that the field shows. A suggestion is looked for
// only when the finding is told.
std::string CheckExpectLine(std::string_view line, DesignEditor& window, ExpectedValues expected,
                            const TellExpect& tell, bool told) {
  if (line.empty()) return {};
  const std::size_t tab = line.find('\t');
  if (tab == std::string_view::npos) {
    tell(Severity::Error, "a line of FIELD<TAB>VALUE has no tab");
    return std::string(line);
  }
  const std::string field(line.substr(0, tab));
  const std::string_view value = line.substr(tab + 1);
  const Control* control = window.Window().Find(field);
  if (!control) {
    tell(Severity::Error, QuotedForMessage(field) + " is no field of the window" +
                              (told ? FieldSuggestion(field, window) : ""));
    return std::string(line);
  }
  const std::string shown = WindowModel::ValueText(*control);
  if (shown == value) return std::string(line);
  if (expected == ExpectedValues::Update) {
    tell(Severity::Note, field + " now expects " + QuotedForMessage(shown) + ", was " + QuotedForMessage(value));
    return field + '\t' + shown;
  }
  tell(Severity::Error, field + " shows " + QuotedForMessage(shown) + ", expected " + QuotedForMessage(value));
  return std::string(line);
}

// Updating rewrites the file with every value that the window shows and keeps its other
// bytes, the line ends included.
void CompareExpected(const std::filesystem::path& expect_file, const std::string& file_name, DesignEditor& window,
                     ExpectedValues expected, std::vector<Finding>& findings) {
  std::string failure;
  const std::optional<std::string> text = ReadFileBytes(expect_file, failure);
  if (!text) {
    findings.push_back({{file_name, 0, 0}, Severity::Error, failure});
    return;
  }
  std::string updated;
  int told = 0;
  int line_number = 0;
  const TellExpect tell = [&](Severity severity, const std::string& reason) {
    if (++told <= kMaxExpectFindings) findings.push_back({{file_name, line_number, 0}, severity, reason});
  };
  for (std::string_view rest = *text; !rest.empty();) {
    const std::size_t feed = rest.find('\n');
    const std::string_view whole = rest.substr(0, feed == std::string_view::npos ? rest.size() : feed + 1);
    rest.remove_prefix(whole.size());
    ++line_number;
    const std::string_view line = whole.substr(0, whole.find_first_of("\r\n"));
    updated += CheckExpectLine(line, window, expected, tell, told < kMaxExpectFindings);
    updated += whole.substr(line.size());
  }
  if (told > kMaxExpectFindings) {
    findings.push_back({{file_name, line_number, 0}, Severity::Error,
                        std::to_string(told - kMaxExpectFindings) + " more findings in this file are not shown"});
  }
  if (expected == ExpectedValues::Update && updated != *text && !ReplaceFileBytes(expect_file, updated, failure)) {
    findings.push_back({{file_name, 0, 0}, Severity::Error, "cannot be updated: " + failure});
  }
}

// Records the questions apart from the messages, by their place among the messages:
// nobody is there to answer one.
class UnattendedDialogs : public ScriptedDialogs {
 public:
  bool AskYesNo(const std::string& text) override {
    questions.push_back(messages.size());
    return ScriptedDialogs::AskYesNo(text);
  }
  Answer AskYesNoCancel(const std::string& text) override {
    questions.push_back(messages.size());
    return ScriptedDialogs::AskYesNoCancel(text);
  }
  std::vector<std::size_t> questions;
};

// Where an entry of the design stands: its line, at its column when that is known and
// else at the line's start.
SourcePlace EntryPlace(const std::string& file_name, int line, int column = 0) {
  return {file_name, line, line > 0 ? std::max(column, 1) : 0};
}

int LineOf(const std::vector<int>& lines, std::size_t index) {
  return index < lines.size() ? lines[index] : 0;
}

// Each group sorted by place, after the ones before it.
void AppendSorted(std::vector<Finding>& findings, std::vector<Finding> group) {
  SortFindings(group);
  findings.insert(findings.end(), group.begin(), group.end());
}

// The design's stop is its own error; the other messages of the load are warnings, and a
// question, which nobody is there to answer, an error. The design's own errors come
// first, each where its entry stands in the file: the rest of what the design gives, and
// what its .expect compares, follow from them.
void CheckDesign(const std::filesystem::path& program_folder, const std::filesystem::path& design,
                 const std::string& file_name, ExpectedValues expected, std::vector<Finding>& findings) {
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
  std::vector<Finding> reading;  // what kept the design from being read whole
  std::vector<Finding> told;     // everything else the design file gives
  std::size_t asked = 0;
  for (std::size_t i = before; i < dialogs.messages.size(); ++i) {
    const std::string text = OneLine(dialogs.messages[i]);
    if (std::find(dialogs.questions.begin(), dialogs.questions.end(), i) != dialogs.questions.end()) {
      reading.push_back({EntryPlace(file_name, LineOf(loaded.asked_lines, asked++)), Severity::Error,
                         "opening it asks: " + text});
    } else if (!loaded.done && dialogs.messages[i] == loaded.reason) {
      reading.push_back({EntryPlace(file_name, loaded.stop_line, loaded.stop_column), Severity::Error,
                         "opening it stops: " + text});
    } else {
      told.push_back({{file_name, 0, 0}, Severity::Warning, "opening it says: " + text});
    }
  }
  if (loaded.done) {
    for (std::size_t i = 0; i < loaded.left_out.size(); ++i) {
      reading.push_back({EntryPlace(file_name, LineOf(loaded.left_out_lines, i)), Severity::Error,
                         "the design was read only in part (" + loaded.left_out[i] + ")"});
    }
  }
  // A design read only in part cannot come back the same; what it shows is still compared.
  if (loaded.Whole()) {
    std::string saved;
    const DesignFileResult written = SavedDesignText(window, saved);
    if (!written.done) {
      told.push_back({{file_name, 0, 0}, Severity::Error, OneLine(written.reason)});
    } else {
      CompareSaved(file_name, *original, saved, told);
    }
  }
  AppendSorted(findings, std::move(reading));
  AppendSorted(findings, std::move(told));
  std::filesystem::path expect_file = design;
  expect_file.replace_extension(".expect");
  std::error_code error;
  if (std::filesystem::exists(expect_file, error)) {
    std::filesystem::path expect_name = file_name;
    std::vector<Finding> compared;
    CompareExpected(expect_file, expect_name.replace_extension(".expect").generic_string(), window, expected,
                    compared);
    AppendSorted(findings, std::move(compared));
  }
}

}  // namespace

DesignsChecked CheckDesigns(const std::filesystem::path& program_folder, const std::filesystem::path& designs,
                            ExpectedValues expected) {
  DesignsChecked checked;
  std::vector<Finding>& findings = checked.findings;
  std::vector<std::filesystem::path> files;
  std::vector<std::filesystem::path> expect_files;
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator entry(designs, error), end; !error && entry != end;
       entry.increment(error)) {
    // Whatever stands under a design's name is a design that must be read, or fail.
    std::error_code ignored;
    if (entry->is_directory(ignored)) continue;
    if (entry->path().extension() == ".vlk") files.push_back(entry->path());
    if (entry->path().extension() == ".expect") expect_files.push_back(entry->path());
  }
  const std::string folder_name = QuotedForMessage(designs.string());
  if (error) {
    findings.push_back({{}, Severity::Error, "the folder " + folder_name + " cannot be read: " + error.message()});
  } else if (files.empty()) {
    findings.push_back({{}, Severity::Error, "the folder " + folder_name + " holds no design (*.vlk)"});
  }
  auto name_of = [&](const std::filesystem::path& file) {
    return file.lexically_relative(designs).generic_string();
  };
  // Each design's findings stay together, in the order of the designs' names; an .expect
  // without its design stands where its design would.
  std::vector<std::filesystem::path> in_order = files;
  for (const std::filesystem::path& expect_file : expect_files) {
    std::filesystem::path design = expect_file;
    design.replace_extension(".vlk");
    if (std::find(files.begin(), files.end(), design) == files.end()) in_order.push_back(expect_file);
  }
  std::sort(in_order.begin(), in_order.end());
  for (const std::filesystem::path& file : in_order) {
    if (file.extension() == ".vlk") {
      CheckDesign(program_folder, file, name_of(file), expected, findings);
    } else {
      findings.push_back(
          {{name_of(file), 0, 0},
           Severity::Error,
           "no design " + QuotedForMessage(file.stem().string() + ".vlk") + " stands beside it"});
    }
  }
  checked.designs = static_cast<int>(files.size());
  return checked;
}

}  // namespace velk

#include "files/html_export.h"

#include <exception>

#include "catalogue/field_reader.h"
#include "catalogue/file_bytes.h"
#include "script/script_runner.h"
#include "script/variables.h"
#include "workspace/design_editor.h"
#include "workspace/design_problems.h"
#include "workspace/scratch_design.h"

namespace velk {
namespace {

constexpr std::string_view kBlockStart = "#mods";
constexpr std::string_view kProblemsStart = "#problems";
constexpr std::string_view kBlockEnd = "#end";
constexpr std::string_view kLineEnd = "\r\n";
// Where a problems block finds its problem, and the whole page how many there are.
constexpr std::string_view kProblemVariable = "Global.problem";
constexpr std::string_view kProblemCountVariable = "Global.problemcount";

// "#@VName#" writes a field's text as the window shows it: the language would read
// "4x4 Ranger" as the number 4 and "Mk.2 Hauler" as a scope.
std::optional<std::string> ShownText(DesignEditor& window, std::string_view name) {
  return window.Window().FieldValue(name);
}

// "#!Speed#" writes "over" while the field has the warning colour (a value over its
// maximum), else "within": a word for the template's styles, so that the sheet marks
// what the window marks.
std::optional<std::string> WarningState(DesignEditor& window, std::string_view name) {
  const Control* field = window.Window().Find(name);
  if (!field) return std::string();
  return std::string(field->warning ? "over" : "within");
}

// The fields that the program writes itself rather than running them as scripts: a
// mark before a name, and what it writes of the name; for no text at all (std::nullopt)
// the name is run as a script after all.
struct MarkedField {
  char mark;
  std::optional<std::string> (*write)(DesignEditor& window, std::string_view name);
};
constexpr MarkedField kMarkedFields[] = {
    {'@', ShownText},
    {'!', WarningState},
};

void ReportFailure(DesignEditor& window, const std::string& description) {
  window.Dialogs().Message("Error during export: " + description);
}

// The template lines of a block, joined without anything between them. A template
// that ends inside a block ends the block there.
std::string ReadBlock(FieldReader& template_lines) {
  std::string block;
  while (auto line = template_lines.ReadField()) {
    if (*line == kBlockEnd) break;
    block += *line;
  }
  return block;
}

void AppendLine(std::string& page, const std::string& line) {
  page += line;
  page += kLineEnd;
}

bool HasProblemsBlock(std::string_view template_text) {
  FieldReader template_lines(template_text);
  while (auto line = template_lines.ReadField()) {
    if (*line == kProblemsStart) return true;
  }
  return false;
}

// The whole page; a field that the script runner refuses as a whole throws.
std::string ExpandTemplate(DesignEditor& window, std::string_view template_text) {
  // Working out the limits of the chosen modifications takes a trial of each: only for a
  // template that lists the problems. The page runs on a copy, whose globals these are.
  std::vector<std::string> problems;
  if (HasProblemsBlock(template_text)) {
    problems = DesignProblems(window);
    SetVariable(window.Scripts(), kProblemCountVariable,
                ScriptValue::MakeNumber(static_cast<double>(problems.size())));
  }
  std::string page;
  FieldReader template_lines(template_text);
  while (auto line = template_lines.ReadField()) {
    if (*line == kBlockStart) {
      const std::string block = ReadBlock(template_lines);
      const int rows = static_cast<int>(window.Controls().Mods.rows.size());
      for (int index = 1; index <= rows; ++index) AppendLine(page, ExpandTemplateLine(window, block, index));
    } else if (*line == kProblemsStart) {
      const std::string block = ReadBlock(template_lines);
      for (const std::string& problem : problems) {
        // Set as the quoted text it is, never as script text, which a name could break
        // out of; the quotes keep the language from reading it as a number or a name.
        SetVariable(window.Scripts(), kProblemVariable, ScriptValue::MakeText("'" + problem + "'"));
        AppendLine(page, ExpandTemplateLine(window, block, 0));
      }
    } else {
      AppendLine(page, ExpandTemplateLine(window, *line, 0));
    }
  }
  return page;
}

// The page, or nothing after the message "Error during export: ...".
std::optional<std::string> FilledPage(DesignEditor& window, std::string_view template_text) {
  try {
    return ExpandTemplate(window, template_text);
  } catch (const std::exception& failure) {
    // A field that the script runner refuses as a whole stops the page.
    ReportFailure(window, failure.what());
    return std::nullopt;
  }
}

// The value of one template field as the page holds it, before escaping.
std::string FieldText(DesignEditor& window, std::string_view script) {
  for (const MarkedField& marked : kMarkedFields) {
    if (script.empty() || script.front() != marked.mark) continue;
    const std::string_view name = script.substr(1);
    if (std::optional<std::string> written = marked.write(window, name)) return *std::move(written);
    // Not a window field: a record's, a variable's or a modification's field, whose
    // texts the language reads as they stand.
    script = name;
    break;
  }
  return ResultText(RunScript(window.Scripts(), script));
}

}  // namespace

std::string EscapeHtml(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    const std::string_view reference = c == '&'    ? "&amp;"
                                       : c == '<'  ? "&lt;"
                                       : c == '>'  ? "&gt;"
                                       : c == '"'  ? "&quot;"
                                       : c == '\'' ? "&#39;"
                                                   : std::string_view(&c, 1);
    escaped += reference;
  }
  return escaped;
}

std::string ExpandTemplateLine(DesignEditor& window, std::string_view line, int mod_index) {
  std::string result;
  for (;;) {
    const std::size_t open = line.find('#');
    const std::size_t close = open == std::string_view::npos ? open : line.find('#', open + 1);
    if (close == std::string_view::npos) {
      result += line;
      return result;
    }
    result += line.substr(0, open);
    if (mod_index != 0) RunScript(window.Scripts(), "Global.modindex = " + std::to_string(mod_index));
    result += EscapeHtml(FieldText(window, line.substr(open + 1, close - open - 1)));
    line.remove_prefix(close + 1);
  }
}

std::optional<std::string> ReadTemplate(DesignEditor& window) {
  std::string failure;
  auto template_text = ReadFileBytes(window.catalogue.ProgramFolder / kTemplateFile, failure);
  if (!template_text) ReportFailure(window, failure);
  return template_text;
}

bool WritePage(DesignEditor& window, std::string_view template_text, const std::filesystem::path& page) {
  ReplacementFile replacement(page);
  if (!replacement.IsOpen()) {
    ReportFailure(window, replacement.Failure());
    return false;
  }
  // The page is filled in on a copy, as the sheet is: a field that assigns changes the
  // copy, never the design. What the copy's scripts say is told to the user.
  ScratchDesign scratch(window, window.Dialogs());
  // A page that stops leaves the earlier page, and the unfinished one is removed.
  const auto filled = FilledPage(scratch.Window(), template_text);
  if (!filled) return false;
  replacement.Write(*filled);
  if (!replacement.Commit()) {
    ReportFailure(window, replacement.Failure());
    return false;
  }
  return true;
}

std::optional<std::string> PageText(DesignEditor& window) {
  const auto template_text = ReadTemplate(window);
  if (!template_text) return std::nullopt;
  return FilledPage(window, *template_text);
}

bool ExportHtmlTo(DesignEditor& window, const std::filesystem::path& page) {
  const auto template_text = ReadTemplate(window);
  return template_text && WritePage(window, *template_text, page);
}

}  // namespace velk

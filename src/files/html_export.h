// The export of the design as a page filled in from the template "Template.htm" of the
// program folder. Every stretch of a template line between two "#" is a script run
// against the main window, and the block between the lines "#mods" and "#end" is
// written once for each chosen modification, one between "#problems" and "#end" once
// for each of the design's problems.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velk {

class DesignEditor;

inline constexpr std::string_view kTemplateFile = "Template.htm";

// The text with the characters that HTML reads as markup (& < > " ') written as
// character references, so that a design's text is shown and never read as a tag.
std::string EscapeHtml(std::string_view text);

// The template line with each "#" pair replaced by its script's value as text, escaped
// for HTML; the template's own text stays as it is, and a "#" without a partner stays.
// "#@NAME#" writes the text of the window field NAME as the window shows it, not read
// as a script (for a name that is no window field, NAME's value as a script gives it);
// "#!NAME#" writes "over" while the window field NAME has the warning colour, else
// "within" (nothing for a name that is no window field).
// A mod_index other than 0 is set as Global.modindex before every script, so that the
// Mods scope reads that chosen modification. In a page whose template has a "#problems"
// block, Global.problemcount holds how many problems the design has (values over their
// maxima, chosen modifications whose limits are not met), and Global.problem the text of
// the problem that the block is written for.
std::string ExpandTemplateLine(DesignEditor& window, std::string_view line, int mod_index);

// The template's bytes, or nothing after the message "Error during export: ...".
std::optional<std::string> ReadTemplate(DesignEditor& window);

// Writes the page from the template beside its final name and puts it in place only
// when it is complete. The template runs on a copy of the design, so that a field that
// assigns leaves the design as it was; false after the message "Error during export: ...", with an
// earlier page at that name left as it was.
bool WritePage(DesignEditor& window, std::string_view template_text, const std::filesystem::path& page);

// The page that the export would write, in memory: what the sheet shows, prints and
// turns into a PDF. Nothing after the message "Error during export: ...".
std::optional<std::string> PageText(DesignEditor& window);

// The export without a dialog: the program folder's template written to the page.
bool ExportHtmlTo(DesignEditor& window, const std::filesystem::path& page);

// The menu command: a level still being typed committed, the template, then the save
// dialog, then the page. A cancelled dialog ends the export silently; a page chosen over
// the design's file, if it has one, is refused with a message. The page written, if one
// was.
std::optional<std::filesystem::path> ExportHtml(DesignEditor& window,
                                                const std::filesystem::path& design_file);

}  // namespace velk

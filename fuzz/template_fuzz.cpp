// The sheet's page input: any text as a template line, filled in outside a block and
// inside one, and any texts as the design's name, Seating and Entry, against the main
// window after start-up with one chosen modification. The input is the template line,
// then the three texts, each after a zero byte. What a field writes must reach the page
// escaped: a design's text never becomes markup.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "files/html_export.h"
#include "fuzz_support.h"
#include "script/script_runner.h"

namespace {

// The next part of the input up to a zero byte, which is dropped.
std::string_view NextPart(std::string_view& input) {
  const std::size_t end = input.find('\0');
  const std::string_view part = input.substr(0, end);
  input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
  return part;
}

// Undoes the five references that the escaping writes; nothing else may stand in an
// escaped text beside them.
std::string Unescaped(std::string_view escaped) {
  static constexpr std::pair<std::string_view, char> kReferences[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}};
  std::string text;
  while (!escaped.empty()) {
    const char c = escaped.front();
    if (c == '<' || c == '>' || c == '"' || c == '\'') std::abort();
    std::size_t length = 1;
    char plain = c;
    if (c == '&') {
      length = 0;
      for (const auto& [reference, character] : kReferences) {
        if (escaped.substr(0, reference.size()) == reference) {
          length = reference.size();
          plain = character;
        }
      }
      if (length == 0) std::abort();  // a bare "&" was left unescaped
    }
    text += plain;
    escaped.remove_prefix(length);
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velk::DesignEditor& window = velk::fuzz::StartedWindow();
  if (window.ChosenMods.Empty()) {
    window.Window().SelectText(window.Field("ModList"), "Plating");
    window.AddModification();
  }
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view line = NextPart(input);
  const std::string name(NextPart(input));
  const std::string seating(NextPart(input));
  const std::string entry(input);
  velk::WindowModel& model = window.Window();
  model.SetText(window.Field("VName"), name);
  model.SetText(window.Field("Seating"), seating);
  model.SetText(window.Field("Entry"), entry);
  try {
    velk::ExpandTemplateLine(window, line, 0);
    velk::ExpandTemplateLine(window, line, 1);
  } catch (const velk::ScriptRunFailure&) {
    // A field too long to run: the export reports it and writes no page.
  }

  // The design's texts as the page holds them: escaped, and each as typed once unescaped.
  // A script may have changed the fields above; they are read back as they stand.
  for (const char* field : {"VName", "Seating", "Entry"}) {
    const std::string shown = window.Field(field).text;
    const std::string page = velk::ExpandTemplateLine(window, "<td>#@" + std::string(field) + "#</td>", 0);
    const std::string_view cell = std::string_view(page).substr(4, page.size() - 9);
    if (page.substr(0, 4) != "<td>" || page.substr(page.size() - 5) != "</td>" || Unescaped(cell) != shown) {
      std::abort();
    }
  }
  return 0;
}

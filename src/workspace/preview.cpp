/*
 * Puts a worked-out Preview into words: a one-word verdict, a compact list of changes, and a full
 * description. The description joins a heading from the verdict with the changed values, the
 * limits newly passed and, on its own line, the causes of a markup change. File texts go through
 * Utf8FromFileText before they are shown there.
 */
#include "workspace/preview.h"

#include "text/windows1252.h"
#include "workspace/value_fields.h"

namespace velk {
namespace {

// The result points into preview.overs and lasts as long as that does; null means that the field
// is not newly over.
const NewlyOver* OverOf(const Preview& preview, std::string_view field) {
  for (const NewlyOver& over : preview.overs) {
    if (over.field == field) return &over;
  }
  return nullptr;
}

std::string OverText(const NewlyOver& over) {
  return " (over " + std::string(FieldCaption(over.limit_field)) + " " + Utf8FromFileText(over.limit_value) + ")";
}

// The heading of a chosen modification stops in mid-sentence, without a full stop, because
// PreviewDescription goes on with what removing it changes.
std::string Heading(const Preview& preview) {
  switch (preview.verdict) {
    case Verdict::Fits:
      return "Fits.";
    case Verdict::Over:
      return "Fits, but puts a value over its limit.";
    case Verdict::Limit:
      return "Its limit is not met: " + Utf8FromFileText(preview.limit_reason);
    case Verdict::Error:
      return "A script fails: " + Utf8FromFileText(preview.reason);
    case Verdict::Chosen:
      if (!preview.limit_met) {
        return "Chosen; its limit is not met: " + Utf8FromFileText(preview.limit_reason) + "\nRemoving it";
      }
      return "Chosen; removing it";
  }
  return {};
}

}  // namespace

std::string_view VerdictName(Verdict verdict) {
  switch (verdict) {
    case Verdict::Fits:
      return "fits";
    case Verdict::Over:
      return "over";
    case Verdict::Limit:
      return "limit";
    case Verdict::Error:
      return "error";
    case Verdict::Chosen:
      return "chosen";
  }
  return {};
}

// Gives field names and texts as they are, without captions or conversion: a Speed going from 3 to
// 2 reads "Speed:3>2", with a space between changes.
std::string ChangesText(const Preview& preview) {
  std::string text;
  for (const FieldChange& change : preview.changes) {
    if (!text.empty()) text += ' ';
    text += change.field + ":" + change.before + ">" + change.after;
  }
  return text;
}

std::string PreviewDescription(const Preview& preview) {
  std::string parts;
  std::string markup;  // the markup's change with its causes
  auto add = [&parts](const std::string& part) { parts += (parts.empty() ? "" : ", ") + part; };
  for (const FieldChange& change : preview.changes) {
    const NewlyOver* over = OverOf(preview, change.field);
    std::string text = std::string(FieldCaption(change.field)) + " " + Utf8FromFileText(change.before) +
                       " → " + Utf8FromFileText(change.after) + (over ? OverText(*over) : "");
    // A markup change with known causes goes to its own line after the other parts; one without
    // causes is listed among them.
    if (change.field != "Markup" || preview.markup_causes.empty()) {
      add(text);
      continue;
    }
    // A cause may hold a comma of its own.
    markup = "\n" + text + ":";
    for (std::size_t i = 0; i < preview.markup_causes.size(); ++i) {
      markup += (i == 0 ? " " : "; ") + preview.markup_causes[i];
    }
  }
  // A value can pass its limit without changing, when the limit itself drops below it. Such a
  // value is not among the changes, so it is added here; the others already carry their "(over
  // ...)" text.
  for (const NewlyOver& over : preview.overs) {
    bool changed = false;
    for (const FieldChange& change : preview.changes) changed = changed || change.field == over.field;
    if (!changed) add(std::string(FieldCaption(over.field)) + " " + Utf8FromFileText(over.value) + OverText(over));
  }
  const bool chosen = preview.verdict == Verdict::Chosen;
  if (parts.empty() && markup.empty())
    return Heading(preview) + (chosen ? " changes nothing." : "\nChanges nothing.");
  // With the markup as the sole change there are no parts, and markup brings its own line break.
  if (parts.empty()) return Heading(preview) + (chosen ? " changes:" : "") + markup;
  return Heading(preview) + (chosen ? " changes: " : "\n") + parts + markup;
}

}  // namespace velk

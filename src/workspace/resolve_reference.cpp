/*
 * Decides what happens to a chassis, engine or modification that a design names. ResolveEntry and
 * ResolveQuietly both start with LoadedEntryBook, which searches the catalogue by name. When that
 * finds nothing, the first asks the user, or reuses an answer given for the rest of the file, and
 * ApplyAnswer carries it out; the second picks the outcome from the book's name and state. Engines
 * are searched under the chassis selected in ChassisList, so the chassis must be resolved and
 * selected before its engine.
 */
#include "workspace/resolve_reference.h"

#include <cstddef>
#include <optional>

#include "catalogue/book_file.h"
#include "catalogue/catalogue.h"
#include "text/message_text.h"
#include "workspace/design_editor.h"

namespace velk {
namespace {

// WrapText keeps lines shorter than this, so a message line holds at most 59 characters before its
// carriage return.
constexpr int16_t kMessageWidth = 60;

// The leading space lets the word follow a name directly in the messages below.
std::string KindWord(int16_t kind) {
  if (kind == kChassisReference) return " chassis";
  if (kind == kEngineReference) return " engine";
  return " modification";
}

// An engine reference is looked up among the engines of this chassis only.
ChassisPtr SelectedChassis(DesignEditor& window) {
  // The result is null when the selected text names no chassis in the catalogue, so callers must
  // test it before they reach for its engines.
  const ChassisPtr* chassis =
      window.catalogue.ChassisCatalogue.Find(window.Controls().ChassisList.SelectedText());
  return chassis ? *chassis : nullptr;
}

// The book of the catalogue's own entry of that name; nothing when the catalogue lacks it.
std::optional<std::string> LoadedEntryBook(DesignEditor& window, int16_t kind, const std::string& name) {
  if (kind == kChassisReference) {
    const ChassisPtr* chassis = window.catalogue.ChassisCatalogue.Find(name);
    if (chassis) return (*chassis)->Book;
  } else if (kind == kEngineReference) {
    // Without a selected chassis there is nowhere to search, and the engine counts as missing.
    const ChassisPtr chassis = SelectedChassis(window);
    const EnginePtr* engine = chassis ? chassis->EngineC.Find(name) : nullptr;
    if (engine) return (*engine)->Book;
  } else {
    const ModPtr* mod = window.catalogue.ModCatalogue.Find(name);
    if (mod) return (*mod)->Book;
  }
  return std::nullopt;
}

// Used when the book is not in use. For the engine "Electric" of the selected chassis "Buggy" and
// the book "Shop" it gives "The 'Shop' book that defines the Buggy/Electric engine isn't loaded!".
std::string NotLoadedMessage(DesignEditor& window, int16_t kind, const std::string& book,
                             const std::string& name) {
  const std::string opening = "The '" + ShortenedForMessage(book) + "' book that defines the ";
  // An engine is named through its chassis, without quotes.
  if (kind == kEngineReference) {
    return opening + window.Controls().ChassisList.SelectedText() + "/" + ShortenedForMessage(name) +
           KindWord(kind) + " isn't loaded!";
  }
  return opening + "'" + ShortenedForMessage(name) + "'" + KindWord(kind) + " isn't loaded!";
}

// Used when the book is in use and the entry is still not found, so loading is not what the text
// speaks of.
std::string MissingEntryMessage(int16_t kind, const std::string& book, const std::string& name) {
  return "The '" + ShortenedForMessage(book) + "' book that's supposed to define the '" +
         ShortenedForMessage(name) + "'" + KindWord(kind) + " doesn't!";
}

std::string OtherBookMessage(int16_t kind, const std::string& book, const std::string& name,
                             const std::string& loaded_book) {
  return "The saved file expects the '" + ShortenedForMessage(name) + "'" + KindWord(kind) +
         " to be defined by '" + ShortenedForMessage(book) +
         "', but the one that's loaded is defined by the '" + ShortenedForMessage(loaded_book) + "' book";
}

// The lines are already broken with carriage returns, the same line end that WrapText writes, so
// the question is shown without wrapping.
std::string LoadQuestion(const std::string& book) {
  return "If you'd like me to load the " + ShortenedForMessage(book) + " book, click Yes\r" +
         "If you'd rather I stuck in a dummy entry, click No\r" + "Click Cancel to skip this item.";
}

// Whatever the load reports reaches the user as a message; ResolveQuietly makes the same call with
// a callback that drops it.
void LoadBookOnDemand(DesignEditor& window, const std::string& book) {
  window.LoadBookOnDemand(book, [&window](const std::string& text) { window.Dialogs().Message(text); });
}

// Each step stands alone: a dummy engine without a selected chassis is not kept, but its
// row is still added.
void AddDummyEntry(DesignEditor& window, int16_t kind, const std::string& name) {
  if (kind == kChassisReference) {
    window.AddDummyEntry(DesignEditor::EntryKind::Chassis, name);
    window.Window().AddRow(window.Controls().ChassisList, name);
  } else if (kind == kEngineReference) {
    window.AddDummyEntry(DesignEditor::EntryKind::Engine, name);
    window.Window().AddRow(window.Controls().EngineList, name);
  } else {
    window.AddDummyEntry(DesignEditor::EntryKind::Mod, name);
  }
}

// Each answer lets the entry be used or passes it over.
Resolution ApplyAnswer(DesignEditor& window, Answer answer, int16_t reference_kind, const std::string& book,
                       const std::string& name) {
  switch (answer) {
    case Answer::Yes:
      // Loaded reports that the book was asked for; the entry is not looked up again here, as
      // ResolveQuietly does after its own load.
      LoadBookOnDemand(window, book);
      return Resolution::Loaded;
    case Answer::No:
      AddDummyEntry(window, reference_kind, name);
      return Resolution::Dummy;
    default:
      return Resolution::Skipped;
  }
}

}  // namespace

// The name alone decides whether an entry is found; the book only chooses the message.
// rest_of_file is read and written: the caller passes the same variable for every entry of one
// file, and an empty one for the next file.
Resolution ResolveEntry(DesignEditor& window, std::optional<Answer>& rest_of_file, int16_t reference_kind,
                        const std::string& book, const std::string& name) {
  UserDialogs& dialogs = window.Dialogs();
  const bool book_in_use = window.catalogue.BooksInUse.Contains(book);
  if (const auto loaded_book = LoadedEntryBook(window, reference_kind, name)) {
    // The entry is used either way. The user is told only when the expected book is not in use,
    // since then the entry of that name comes from elsewhere.
    if (!book_in_use) {
      dialogs.Message(WrapText(OtherBookMessage(reference_kind, book, name, *loaded_book), kMessageWidth));
    }
    return Resolution::Found;
  }
  // This stands after the lookup, so a kept "No" puts dummies only in place of entries that are
  // missing, and a kept "Yes" loads the book of the entry at hand.
  if (const std::optional<Answer> answer = rest_of_file) {
    return ApplyAnswer(window, *answer, reference_kind, book, name);
  }
  dialogs.Message(WrapText(book_in_use ? MissingEntryMessage(reference_kind, book, name)
                                       : NotLoadedMessage(window, reference_kind, book, name),
                           kMessageWidth));
  const FileAnswer asked = dialogs.AskYesNoCancelForFile(LoadQuestion(book));
  // Without the tick rest_of_file stays empty, and the next missing entry raises the question
  // again.
  if (asked.for_rest_of_file) rest_of_file = asked.answer;
  return ApplyAnswer(window, asked.answer, reference_kind, book, name);
}

Resolution ResolveQuietly(DesignEditor& window, int16_t reference_kind, const std::string& book,
                          const std::string& name) {
  if (LoadedEntryBook(window, reference_kind, name)) return Resolution::Found;
  if (book.empty()) {
    AddDummyEntry(window, reference_kind, name);
    return Resolution::Dummy;
  }
  // A book already in use has just been searched through the catalogue, so it is not read again.
  // The order matters too: a name that IsSafeBookName refuses never reaches FindBookFile.
  if (window.catalogue.BooksInUse.Contains(book) || !IsSafeBookName(book) ||
      !FindBookFile(window.catalogue.ProgramFolder, book)) {
    return Resolution::Skipped;
  }
  window.LoadBookOnDemand(book, [](const std::string&) {});
  // A book can be read and still lack the entry, so only a second lookup tells Loaded from
  // Skipped.
  return LoadedEntryBook(window, reference_kind, name) ? Resolution::Loaded : Resolution::Skipped;
}

// With width 10, "load the book now" becomes "load the \rbook \rnow\r". The search for a space
// comes before the test of the length, so a remainder that would fit is still split after its last
// space. Empty text gives an empty result without a carriage return.
std::string WrapText(std::string_view text, int16_t width) {
  // A space qualifies when its position, counted from 1, lies below the width.
  const bool spaces_qualify = width >= 2;
  // Below 2 the lines are one character long. A line is thus never empty, which is what makes the
  // loop end.
  const std::size_t longest_line = width >= 2 ? static_cast<std::size_t>(width - 1) : 1;
  std::string wrapped;
  while (!text.empty()) {
    std::size_t line_length = longest_line;
    // rfind counts from 0, so index width - 2 is position width - 1 counted from 1. The guard
    // keeps a small width from turning into a huge unsigned index.
    const std::size_t space =
        spaces_qualify ? text.rfind(' ', static_cast<std::size_t>(width - 2)) : text.npos;
    if (space != text.npos) {
      // The space stays at the end of its line, so removing the carriage returns added here gives
      // the text back.
      line_length = space + 1;
    } else if (text.size() <= longest_line) {
      line_length = text.size();
    }
    wrapped.append(text.substr(0, line_length));
    wrapped += '\r';
    text.remove_prefix(line_length);
  }
  return wrapped;
}

}  // namespace velk

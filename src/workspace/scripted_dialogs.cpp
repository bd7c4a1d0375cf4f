/*
 * Stands in for real dialogs with answers queued beforehand. Messages and questions pass through
 * Record, which keeps the text and may echo it; the yes, no and cancel questions then take from
 * one shared queue through NextAnswer, while file dialogs have queues of their own. EscapeText
 * keeps each echoed text on one line, and UnescapeText turns such a line back.
 */
#include <algorithm>
#include <charconv>

#include "text/message_text.h"
#include "workspace/user_dialogs.h"

namespace velk {

std::string EscapeText(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\':
        escaped += "\\\\";
        break;
      case '\t':
        escaped += "\\t";
        break;
      case '\r':
        escaped += "\\r";
        break;
      case '\n':
        escaped += "\\n";
        break;
      default:
        // No other control character reaches a terminal either: one could start an
        // escape sequence that rewrites what the terminal shows.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
          // The byte 0x1b becomes "\x1b", high half first. Bytes from 0x80 up do not come here and
          // are copied as they are, which leaves UTF-8 text readable.
          constexpr char kHex[] = "0123456789abcdef";
          escaped += "\\x";
          escaped += kHex[(c >> 4) & 0xf];
          escaped += kHex[c & 0xf];
        } else {
          escaped += c;
        }
    }
  }
  return escaped;
}

std::string UnescapeText(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept as itself.
    if (text[i] != '\\' || i + 1 == text.size()) {
      plain += text[i];
      continue;
    }
    switch (text[++i]) {
      case 't': plain += '\t'; break;
      case 'r': plain += '\r'; break;
      case 'n': plain += '\n'; break;
      case 'x': {
        unsigned char code = 0;
        const char* digits = text.data() + i + 1;
        const char* end = text.data() + std::min(text.size(), i + 3);
        // Exactly two hex digits are needed: "\x1b" gives one byte, while "\x1" falls through and
        // gives "x1". The end is capped at the text's size, so a cut-off escape is not read past
        // the end.
        if (std::from_chars(digits, end, code, 16).ptr == end && end - digits == 2) {
          plain += static_cast<char>(code);
          i += 2;
        } else {
          plain += 'x';
        }
        break;
      }
      default: plain += text[i];
    }
  }
  return plain;
}

void ScriptedDialogs::Record(const std::string& text) {
  messages.push_back(text);
  if (echo) *echo << EscapeText(text) << '\n';
}

Answer ScriptedDialogs::NextAnswer(Answer when_out) {
  if (answers.empty()) {
    // The count lets a caller see that a run asked more than was prepared for.
    ++answered_by_default;
    return when_out;
  }
  const Answer answer = answers.front();
  answers.pop_front();
  return answer;
}

void ScriptedDialogs::Message(const std::string& text) { Record(text); }

void ScriptedDialogs::ExplainFailure(const FailureReason& why) {
  failures.push_back(why);
  if (explain) *explain << EscapeText(FailureText(why)) << '\n';
}

std::string FailureText(const FailureReason& why) {
  // The offset counts from 0 and the column from 1: offset 4 is column 5.
  const std::string column = std::to_string(why.offset + 1);
  const std::string at =
      why.token.empty() ? "at column " + column : "at " + QuotedForMessage(why.token) + ", column " + column;
  return at + " of the script: " + why.reason;
}

bool ScriptedDialogs::AskYesNo(const std::string& text) {
  Record(text);
  // A queued Cancel counts as a no here, and it is used up like any other answer.
  return NextAnswer(Answer::No) == Answer::Yes;
}

Answer ScriptedDialogs::AskYesNoCancel(const std::string& text) {
  Record(text);
  return NextAnswer(Answer::Cancel);
}

FileAnswer ScriptedDialogs::AskYesNoCancelForFile(const std::string& text) {
  // The flag is not cleared after use, so while it is set every answer holds for the rest of the
  // file.
  return {AskYesNoCancel(text), same_for_rest_of_file};
}

std::optional<std::string> ScriptedDialogs::ChooseFile(const FileDialogSettings& settings) {
  // The request is kept before the queue is checked, so a dialog that ends as cancelled is
  // recorded too.
  file_requests.push_back(settings);
  if (files.empty()) return std::nullopt;
  std::string file = files.front();
  files.pop_front();
  return file;
}

std::vector<std::string> ScriptedDialogs::ChooseFiles(const FileDialogSettings& settings) {
  file_requests.push_back(settings);
  if (file_lists.empty()) return {};
  std::vector<std::string> chosen = std::move(file_lists.front());
  file_lists.pop_front();
  return chosen;
}

void ScriptedDialogs::ShowBookManager(BookManager& manager) {
  if (book_manager) book_manager(manager);
}

}  // namespace velk

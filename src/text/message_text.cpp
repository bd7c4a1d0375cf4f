/*
 * Quotes texts for messages. A text of 200 characters stays whole; one of 201 shows its first 200,
 * then "..." and " (201 characters)", with the closing quote before that note.
 */
#include "text/message_text.h"

namespace velk {
namespace {

std::string LengthNote(std::string_view text) { return " (" + std::to_string(text.size()) + " characters)"; }

}  // namespace

std::string ShortenedForMessage(std::string_view text) {
  if (text.size() <= kMessageTextLimit) return std::string(text);
  return std::string(text.substr(0, kMessageTextLimit)) + "..." + LengthNote(text);
}

std::string QuotedForMessage(std::string_view text) {
  if (text.size() <= kMessageTextLimit) return "'" + std::string(text) + "'";
  return "'" + std::string(text.substr(0, kMessageTextLimit)) + "...'" + LengthNote(text);
}

}  // namespace velk

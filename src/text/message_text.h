// Texts of files and scripts as messages quote them. A field may be megabytes long;
// a message shows its beginning and its length instead of repeating it whole.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velk {

// Longer texts are cut to this many characters in a message.
inline constexpr std::size_t kMessageTextLimit = 200;

// The text itself, or its first kMessageTextLimit characters, "..." and its length.
std::string ShortenedForMessage(std::string_view text);
// The same in single quotes: 'abc', or 'abc...' (1048576 characters).
std::string QuotedForMessage(std::string_view text);

}  // namespace velk

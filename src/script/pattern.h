// The wildcard patterns of "==", "!=" and ":=": "?" any one character, "*" any run of
// characters, "#" any one digit, "[list]" and "[!list]" one character in or not in a
// list that may hold ranges such as "a-z"; every other character stands for itself,
// with regard to case.
#pragma once

#include <optional>
#include <string_view>

namespace velk {

// Whether all of text fits the pattern; nothing when the pattern has a "[" that no "]"
// closes, which is a failure whatever the text.
std::optional<bool> MatchPattern(std::string_view text, std::string_view pattern);

}  // namespace velk

// The number texts: how numbers become text in the window, the scripts and the files,
// and how texts are read back as numbers. Everything that turns a number into text or
// back goes through here, so that the decimal separator setting and the rounding rules
// hold everywhere alike.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velk {

// The decimal separator of the user's locale; "." unless the program sets it.
char DecimalSeparator();
void SetDecimalSeparator(char separator);

// Double precision: at most 15 significant digits, no trailing zeros, exponent form
// (1E+15, 1E-05) from exponent 15 on or below -4.
std::string FormatNumber(double value);
// The same written into a buffer of the caller's, for texts that are passed on at once:
// the text returned lives in the buffer.
using NumberBuffer = std::array<char, 64>;
std::string_view FormatNumber(double value, NumberBuffer& buffer);
// Single precision: at most 7 significant digits, exponent form from exponent 7 on.
std::string FormatSingle(float value);
// FormatNumber with "." whatever the setting: for files, which are written the same
// way on every machine.
std::string FormatNumberInvariant(double value);
// A number text that the program holds as a constant ("0.25", "2.5"), written with "."
// in the source, in the user's separator: read back by ParseNumber, it is the same number.
std::string LocalNumberText(std::string_view invariant_text);

// Nearest integer, halves to the even neighbour; nothing when the result lies outside
// the type's range (or the value is not a number).
std::optional<int16_t> RoundToInt16(double value);
std::optional<int32_t> RoundToInt32(double value);

// The longest leading decimal number of a text ("3x" is 3, "2b + 2b" is 2, ".5" is 0.5,
// "1e3" is 1000), with "." as the decimal point and blanks inside it skipped; 0 when
// the text does not begin with a number.
double ReadLeadingNumber(std::string_view text);

// A plain integer of up to 15 digits ("120", "-1"), read in one pass; nothing for any
// other text. Every reading above gives such a text the same number, but "-0" is 0 here.
std::optional<double> ReadPlainNumber(std::string_view text);

// The whole text as a number by the locale's rules: optional blanks, a sign, digits
// with decimal and grouping separators, an exponent. Nothing for words, empty texts
// and anything else that is not a number as a whole.
std::optional<double> ParseNumber(std::string_view text);

// The same with "." as the decimal point and no grouping: for file fields.
std::optional<double> ParseNumberInvariant(std::string_view text);

}  // namespace velk

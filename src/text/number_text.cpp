#include "text/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace velk {
namespace {

char g_decimal_separator = '.';

// 10 to the power of digits, the first whole number with more digits than that.
constexpr double WholeLimit(int digits) { return digits == 0 ? 1 : 10 * WholeLimit(digits - 1); }

template <int digits, class Number>
std::string_view FormatGeneral(Number value, char separator, NumberBuffer& buffer) {
  char* const first = buffer.data();
  char* const end = first + buffer.size();
  if (value == 0) {  // also folds -0
    *first = '0';
    return {first, 1};
  }
  // A whole number of fewer digits than the precision has no exponent and no point in
  // the general form; writing it as an integer is the same text, found much faster.
  if (std::abs(static_cast<double>(value)) < WholeLimit(digits) && value == std::trunc(value)) {
    auto whole = std::to_chars(first, end, static_cast<long long>(value));
    return {first, static_cast<std::size_t>(whole.ptr - first)};
  }
  auto result = std::to_chars(first, end, value, std::chars_format::general, digits);
  for (char* c = first; c != result.ptr; ++c) {
    if (*c == 'e') *c = 'E';
    else if (*c == '.') *c = separator;
  }
  return {first, static_cast<std::size_t>(result.ptr - first)};
}

template <int digits, class Number>
std::string FormatGeneral(Number value, char separator) {
  NumberBuffer buffer;
  return std::string(FormatGeneral<digits>(value, separator, buffer));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Whether a decimal number in from_chars' form that lies outside the range of a double
// is too small rather than too large: whether its first significant digit stands
// below the units.
bool BelowRange(std::string_view plain) {
  const std::size_t exponent_at = std::min(plain.find('e'), plain.size());
  const std::string_view digits = plain.substr(0, exponent_at);
  const std::size_t point = std::min(digits.find('.'), digits.size());
  const std::size_t first_significant = digits.find_first_of("123456789");
  if (first_significant == std::string_view::npos) return true;
  // The power of ten of the first significant digit, before the exponent.
  long long order = first_significant < point ? static_cast<long long>(point - first_significant) - 1
                                              : -static_cast<long long>(first_significant - point);
  if (exponent_at < plain.size()) {
    std::size_t i = exponent_at + 1;
    const bool negative = i < plain.size() && plain[i] == '-';
    if (i < plain.size() && (plain[i] == '-' || plain[i] == '+')) ++i;
    long long exponent = 0;
    // Beyond a billion the exact figure no longer matters.
    for (; i < plain.size() && exponent < 1000000000; ++i) exponent = exponent * 10 + (plain[i] - '0');
    order += negative ? -exponent : exponent;
  }
  return order < 0;
}

// The number of a text in from_chars' form; a number too small for a double reads as 0,
// one too large as nothing.
std::optional<double> ConvertDecimal(std::string_view plain) {
  double value = 0;
  const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    if (BelowRange(plain)) return 0.0;
    return std::nullopt;
  }
  if (result.ec != std::errc()) return std::nullopt;
  return value;
}

template <class Int>
std::optional<Int> RoundToInteger(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  // Most values are whole already; the others go through nearbyint, which follows the
  // default rounding mode and so sends halves to the even neighbour.
  const double truncated = std::trunc(value);
  const double rounded = truncated == value ? value : std::nearbyint(value);
  if (rounded < static_cast<double>(std::numeric_limits<Int>::min()) ||
      rounded > static_cast<double>(std::numeric_limits<Int>::max())) {
    return std::nullopt;
  }
  return static_cast<Int>(rounded);
}

// Reads sign, digits with optional grouping, one decimal separator and an exponent,
// all of the text; blanks may stand around it.
std::optional<double> ParseWhole(std::string_view text, char decimal, char grouping) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  std::string plain;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') plain += '-';
    ++i;
  }
  bool digits = false;
  bool seen_decimal = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      plain += c;
      digits = true;
    } else if (c == decimal && !seen_decimal) {
      plain += '.';
      seen_decimal = true;
    } else if (grouping != 0 && c == grouping && !seen_decimal && digits) {
      continue;
    } else {
      break;
    }
  }
  if (!digits) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    const std::size_t exponent_digits = j;
    while (j < text.size() && IsDigit(text[j])) exponent += text[j++];
    if (j == exponent_digits) return std::nullopt;
    plain += exponent;
    i = j;
  }
  while (i < text.size() && IsBlank(text[i])) ++i;
  if (i != text.size()) return std::nullopt;
  const char* first = plain.data();
  if (*first == '-' && plain.size() > 1 && plain[1] == '.') {
    plain.insert(1, "0");
    first = plain.data();
  } else if (*first == '.') {
    plain.insert(0, "0");
    first = plain.data();
  }
  const std::optional<double> value = ConvertDecimal(std::string_view(first, plain.data() + plain.size()));
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

}  // namespace

char DecimalSeparator() { return g_decimal_separator; }
void SetDecimalSeparator(char separator) { g_decimal_separator = separator; }

std::string FormatNumber(double value) { return FormatGeneral<15>(value, g_decimal_separator); }
std::string_view FormatNumber(double value, NumberBuffer& buffer) {
  return FormatGeneral<15>(value, g_decimal_separator, buffer);
}
std::string FormatSingle(float value) { return FormatGeneral<7>(value, g_decimal_separator); }
std::string FormatNumberInvariant(double value) { return FormatGeneral<15>(value, '.'); }

std::string LocalNumberText(std::string_view invariant_text) {
  std::string text(invariant_text);
  for (char& c : text) {
    if (c == '.') c = g_decimal_separator;
  }
  return text;
}

std::optional<int16_t> RoundToInt16(double value) { return RoundToInteger<int16_t>(value); }
std::optional<int32_t> RoundToInt32(double value) { return RoundToInteger<int32_t>(value); }

// Most number texts are plain integers ("120", "-1"): those are read in one pass,
// without gathering their characters first.
std::optional<double> ReadPlainNumber(std::string_view text) {
  std::size_t i = text.size() > 1 && text[0] == '-' ? 1 : 0;
  if (text.size() - i == 0 || text.size() - i > 15) return std::nullopt;
  long long whole = 0;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return std::nullopt;
    whole = whole * 10 + (text[i] - '0');
  }
  return static_cast<double>(text[0] == '-' ? -whole : whole);
}

double ReadLeadingNumber(std::string_view text) {
  if (auto plain = ReadPlainNumber(text)) return *plain;
  // Blanks anywhere inside the number are skipped, so collect the significant characters first.
  std::string plain;
  std::size_t i = 0;
  auto skip_blanks = [&] {
    while (i < text.size() && IsBlank(text[i])) ++i;
  };
  skip_blanks();
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') plain += '-';
    ++i;
  }
  bool digits = false;
  bool seen_point = false;
  for (;; ++i) {
    skip_blanks();
    if (i >= text.size()) break;
    if (IsDigit(text[i])) {
      plain += text[i];
      digits = true;
    } else if (text[i] == '.' && !seen_point) {
      plain += '.';
      seen_point = true;
    } else {
      break;
    }
  }
  if (!digits) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    while (j < text.size() && IsBlank(text[j])) ++j;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    bool exponent_digits = false;
    for (;; ++j) {
      while (j < text.size() && IsBlank(text[j])) ++j;
      if (j >= text.size() || !IsDigit(text[j])) break;
      exponent += text[j];
      exponent_digits = true;
    }
    if (exponent_digits) plain += exponent;
  }
  if (plain[0] == '.' || (plain[0] == '-' && plain[1] == '.')) plain.insert(plain[0] == '-' ? 1 : 0, "0");
  if (const std::optional<double> value = ConvertDecimal(plain)) return *value;
  return plain[0] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

std::optional<double> ParseNumber(std::string_view text) {
  // A plain integer reads the same in every locale; "-0" is left to the full reading,
  // which keeps its sign.
  if (const std::optional<double> plain = ReadPlainNumber(text); plain && (*plain != 0 || text[0] != '-')) {
    return plain;
  }
  const char decimal = g_decimal_separator;
  const char grouping = decimal == ',' ? '.' : ',';
  return ParseWhole(text, decimal, grouping);
}

std::optional<double> ParseNumberInvariant(std::string_view text) { return ParseWhole(text, '.', 0); }

}  // namespace velk

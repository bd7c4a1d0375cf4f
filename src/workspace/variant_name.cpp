#include "workspace/variant_name.h"

#include <charconv>
#include <optional>

namespace velk {
namespace {

// The count at the end of a name, " (N)", and where the name before it ends.
struct Count {
  std::size_t stem_end = 0;
  unsigned long number = 0;
};

std::optional<Count> TrailingCount(std::string_view name) {
  if (name.size() < 4 || name.back() != ')') return std::nullopt;
  const std::size_t open = name.rfind(" (");
  if (open == std::string_view::npos) return std::nullopt;
  const std::string_view digits = name.substr(open + 2, name.size() - open - 3);
  Count count{open};
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count.number);
  // A count too large to go on is no count: the variant starts one of its own.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || count.number == 0 ||
      count.number == static_cast<unsigned long>(-1)) {
    return std::nullopt;
  }
  return count;
}

}  // namespace

std::string VariantName(std::string_view name) {
  if (const std::optional<Count> count = TrailingCount(name)) {
    return std::string(name.substr(0, count->stem_end)) + " (" + std::to_string(count->number + 1) + ")";
  }
  return std::string(name) + (name.empty() ? "(2)" : " (2)");
}

}  // namespace velk

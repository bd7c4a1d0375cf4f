// The name a variant of a design takes: a count after the source's name, so that the
// variant and its source read as one family in titles, file names and comparisons.
#pragma once

#include <string>
#include <string_view>

namespace velk {

// "Nightrunner" gives "Nightrunner (2)"; a name that already ends in a count counts on,
// "Nightrunner (2)" gives "Nightrunner (3)".
std::string VariantName(std::string_view name);

}  // namespace velk

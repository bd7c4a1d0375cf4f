// The modification list ordered by what adding each modification would do to one value:
// the cheapest first, or the fastest, so that the user finds the one that brings a design
// under a budget without hovering over every row.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "workspace/preview.h"

namespace velk {

// The values a list can be ordered by: the shown fields that hold numbers.
std::vector<std::string_view> SortFields();
// The sortable field a user's word names, by its name or its caption ("CostY",
// "suggested cost"), letter case ignored; nothing for any other word.
std::optional<std::string_view> SortFieldNamed(std::string_view word);

// How much a preview changes a field: after minus before, 0 when it leaves the field as
// it is; nothing when the preview is of a failing script or either side is no number
// (or the change is none: infinities).
std::optional<double> ChangeOf(const Preview& preview, std::string_view field);

// The change with a sign and at most seven digits ("−8", "+10"), as a row of the window
// shows it under the field that the Sort by choice names; empty when there is no change
// to show.
std::string ChangeText(const Preview& preview, std::string_view field);
// The same with the field's caption ("Cost −8", "Speed +10"), where nothing else names
// the field: a printed list, a screen reader's row.
std::string ChangeCaption(const Preview& preview, std::string_view field);

// The places of rows in the order of their changes, rising or falling; rows of equal
// change keep their order, and rows without a change (not previewed yet, or not a
// number) follow all the others in their order.
std::vector<std::size_t> OrderByChange(std::span<const std::optional<double>> changes, bool falling);

}  // namespace velk

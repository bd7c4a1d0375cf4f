// The chassis kinds by the bits of a chassis's type, in the order that decides a kind's
// starting markup: a bike before any ground vehicle, the first bit set before the
// others. The recalculation sets the markup by it and the breakdown names it.
#pragma once

#include <cstdint>
#include <string_view>

namespace velk {

enum class ChassisKind : std::uint8_t { Other, Bike, Ground, Water, Hover, Air };

inline ChassisKind KindOfChassis(std::int16_t type) {
  if (type == 17) return ChassisKind::Bike;
  if (type & 1) return ChassisKind::Ground;
  if (type & 2) return ChassisKind::Water;
  if (type & 4) return ChassisKind::Hover;
  if (type & 8) return ChassisKind::Air;
  return ChassisKind::Other;
}

// The markup a design of the kind starts from, with "." as the separator.
inline std::string_view KindMarkup(ChassisKind kind) {
  switch (kind) {
    case ChassisKind::Bike:
      return "0.5";
    case ChassisKind::Hover:
    case ChassisKind::Air:
      return "2.5";
    default:
      return "1";
  }
}

// As the chassis filter names the kind, in the singular.
inline std::string_view KindName(ChassisKind kind) {
  switch (kind) {
    case ChassisKind::Bike:
      return "bike";
    case ChassisKind::Ground:
      return "ground vehicle";
    case ChassisKind::Water:
      return "water craft";
    case ChassisKind::Hover:
      return "hovercraft";
    case ChassisKind::Air:
      return "aircraft";
    case ChassisKind::Other:
      break;
  }
  return "special chassis";
}

}  // namespace velk

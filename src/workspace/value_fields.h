// The fields that show the vehicle, in the window's order, with the captions the user
// reads beside them, and the limits whose breaking colours a field.
#pragma once

#include <string_view>

namespace velk {

struct ShownField {
  std::string_view name;
  std::string_view caption;
};

// The value fields, then the costs.
inline constexpr ShownField kShownFields[] = {
    {"Body", "Body"},          {"Armour", "Armour"},       {"Handling", "Handling"},
    {"OffRoad", "Off-road"},   {"CF", "CF"},               {"CFMax", "CF max"},
    {"CFUsed", "CF used"},     {"CFLeft", "CF left"},      {"Load", "Load"},
    {"LoadMax", "Load max"},   {"LoadUsed", "Load used"},  {"LoadLeft", "Load left"},
    {"Speed", "Speed"},        {"SpeedMax", "Speed max"},  {"Accel", "Accel"},
    {"AccelMax", "Accel max"}, {"Fuel", "Fuel"},           {"Economy", "Economy"},
    {"EconomyMax", "Economy max"}, {"Seating", "Seating"}, {"Entry", "Entry"},
    {"TOL", "Profile"},        {"SetupTime", "Setup time"}, {"Sensor", "Sensor"},
    {"Autonav", "Autonav"},    {"Sig", "Sig"},             {"Pilot", "Pilot"},
    {"Cost", "Cost"},          {"Markup", "Markup"},       {"CostY", "Suggested cost"},
};

// A value above its limit has the warning colour.
struct FieldLimit {
  const char* value;
  const char* limit;
};
inline constexpr FieldLimit kFieldLimits[] = {
    {"CFUsed", "CF"},      {"LoadUsed", "Load"},  {"CF", "CFMax"},           {"Load", "LoadMax"},
    {"Speed", "SpeedMax"}, {"Accel", "AccelMax"}, {"Economy", "EconomyMax"},
};

// The caption of a shown field; the name itself for any other.
std::string_view FieldCaption(std::string_view name);

}  // namespace velk

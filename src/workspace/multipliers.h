// The cost multipliers: the one table of their controls, captions, starting factors and
// bar ranges, which the window's controls, the cost, start-up, the design files and the
// Edit menu's step names all read. The ambulance first: it has a check box only.
#pragma once

#include <cstddef>
#include <string_view>

namespace velk {

struct MultiplierControls {
  std::string_view label;    // as the Edit menu names it ("check Luxury")
  std::string_view caption;  // of the check box
  std::string_view check_box;
  std::string_view factor;        // the factor field; empty for the ambulance
  std::string_view bar;           // the bar that sets the factor
  std::string_view start_factor;  // the factor's starting text, with "."
  int bar_min = 0;
  int bar_max = 0;
  int bar_step = 0;
  int bar_start = 0;
  bool adds = false;  // whether it adds to the markup or multiplies it
};

inline constexpr MultiplierControls kMultiplierControls[] = {
    {"Ambulance", "Ambulance", "M_AmbulanceC", "", "", "", 0, 0, 0, 0, true},
    {"Specialized", "Specialized (NCV)", "M_NCVC", "M_NCV", "M_NCVscroll", "0.25", 25, 250, 25, 25, true},
    {"Unusual", "Unusual design/features", "M_UnusualC", "M_Unusual", "M_UnusualScroll", "0.20", 20, 120, 20,
     20, true},
    {"Luxury", "Luxury", "M_LuxuryC", "M_Luxury", "M_LuxuryScroll", "1.5", 150, 250, 10, 200},
    {"Restricted", "Restricted (Security)", "M_SpecialC", "M_Special", "M_SpecialScroll", "2.0", 200, 500, 10, 200},
};
inline constexpr std::size_t kMultiplierCount = std::size(kMultiplierControls);

}  // namespace velk

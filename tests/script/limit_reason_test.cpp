// Why a limit is not met: a table of limits in a window with known values and the
// reason each gives, which names the failing parts with their values.
#include "script/limit_reason.h"

#include <string>
#include <vector>

#include "script_world.h"

namespace velk::test {
namespace {

struct LimitCase {
  std::string limit;
  std::string reason;
};

TEST(LimitReason, NamesTheFailingPartsWithTheirValues) {
  const std::vector<LimitCase> cases = {
      // A single comparison shows itself with both sides.
      {"Speed <= SpeedMax", "Speed <= SpeedMax (150 <= 120)"},
      {"CF * 2 > Load + 5", "CF * 2 > Load + 5 (20 > 45)"},
      {"c.ChassisType & 8 > 0", "c.ChassisType & 8 > 0 (0 > 0)"},
      // Joined parts: only those that fail, each with its values.
      {"Accel <= AccelMax && Speed <= SpeedMax", "Speed <= SpeedMax (150 <= 120)"},
      {"Speed <= SpeedMax && CF > 50 && Level < 5", "Speed <= SpeedMax (150 <= 120); CF > 50 (10 > 50)"},
      {"Speed < 100 || Load > 40", "Speed < 100 (150 < 100); Load > 40 (40 > 40)"},
      {"Seating == 'driver*' && Level < 2", "Level < 2 (3 < 2)"},
      // The statements before the last set what it reads.
      {"l.most = CF + 5;Load <= l.most", "Load <= l.most (40 <= 15)"},
      // A part that is no comparison gives its value; a text its text.
      {"Level - 3", "Level - 3 (0)"},
      {"'no'", "'no' (no)"},
      {"Level < 9 && 'maybe'", "'maybe' (maybe)"},
      {"", "the limit is empty (0)"},
      // A part that fails to run says why.
      {"Cost / 0 < 1", "Cost / 0 < 1 (fails: division by zero)"},
      {"Accel <= AccelMax && Load <", "Load < (fails: an operator needs a value after it)"},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.limit);
    ScriptWorld world;
    world.Show({{"Speed", "150"}, {"SpeedMax", "120"}, {"Accel", "5"}, {"AccelMax", "8"}, {"CF", "10"},
                {"Load", "40"}, {"Level", "3"}, {"Cost", "7"}, {"Seating", "driver + 1"}});
    EXPECT_EQ(LimitReason(world.context, c.limit), c.reason);
    // The user is shown none of the failures that finding the reason met.
    EXPECT_TRUE(world.dialogs.messages.empty());
  }
}

TEST(LimitReason, UsesTheUsersDecimalSeparator) {
  const CommaSeparator comma;
  ScriptWorld world;
  world.Show({{"Speed", "2,5"}, {"SpeedMax", "1,5"}});
  EXPECT_EQ(LimitReason(world.context, "Speed <= SpeedMax"), "Speed <= SpeedMax (2,5 <= 1,5)");
}

}  // namespace
}  // namespace velk::test

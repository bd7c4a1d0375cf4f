// Why a statement failed and where: each failing script with the token it failed at,
// that token's 1-based column in the script, and the reason. The user's message keeps
// its own words; the reason goes to the author's tools alone.
#include <string>
#include <vector>

#include "script_world.h"

namespace velk::test {
namespace {

struct ReasonCase {
  std::string script;
  std::string token;  // empty when the statement failed as a whole
  std::size_t column;
  std::string reason;
};

TEST(FailureReason, EveryFailureSaysWhyAndAtWhichToken) {
  const std::vector<ReasonCase> cases = {
      {"Cost = Cost +", "+", 13, "an operator needs a value after it"},
      {"+ 3", "+", 1, "an operator needs a value before it"},
      {"5 + 'a'", "+", 3, "the text 'a' stands where a number is needed"},
      {"Cost *= 'a'", "*=", 6, "the text 'a' stands where a number is needed"},
      {"1 / 0", "/", 3, "division by zero"},
      {"Cost = 1;Cost = Cost + 10 / c.Flaps", "/", 27,
       "division by zero; 'c.Flaps' reads as 0: a chassis has no field 'Flaps'"},
      {"10 / z.CF", "/", 4,
       "division by zero; 'z.CF' reads as nothing: 'z' is no scope (c, e, g, l, m, Chassis, Engine, Global, "
       "Local, "
       "Mods)"},
      {"10 / m.Level", "/", 4,
       "division by zero; 'm.Level' reads as 0: Global.modindex points at no chosen modification"},
      {"10 / g.plates", "/", 4,
       "division by zero; 'g.plates' reads as 0: no global variable 'plates' was assigned"},
      {"10 / Armor", "/", 4, "division by zero; 'Armor' is no field of the window and reads as nothing"},
      {"1e308 * -10", "*", 7, "overflow: the result is beyond the range of numbers"},
      {"2147483648 & 1", "&", 12, "overflow: 2147483648 does not fit a 32-bit number"},
      {"0 ^ -1", "^", 3, "0 to a negative power is undefined"},
      {"-8 ^ 0.5", "^", 4, "a negative number to a fractional power is undefined"},
      {"'a' == '[a'", "==", 5, "the pattern '[a' is malformed"},
      {"0 :", ":", 3, "':' has no entry to select"},
  };
  for (const ReasonCase& c : cases) {
    SCOPED_TRACE("script: " + c.script.substr(0, 60));
    ScriptWorld world;
    world.Run(c.script);
    ASSERT_EQ(world.dialogs.failures.size(), 1u);
    const FailureReason& why = world.dialogs.failures.front();
    EXPECT_EQ(why.script, c.script);
    EXPECT_EQ(why.token, c.token);
    EXPECT_EQ(why.offset + 1, c.column);
    EXPECT_EQ(why.reason, c.reason);
    // The message box keeps its words.
    ASSERT_EQ(world.dialogs.messages.size(), 1u);
    EXPECT_EQ(world.dialogs.messages.front(), StatementError(std::string(why.statement)));
  }
}

TEST(FailureReason, StatementsThatWorkExplainNothing) {
  ScriptWorld world;
  world.Run("Cost = Cost + 2;l.n = Level : 0 5 12;10 / c.CF");
  EXPECT_TRUE(world.dialogs.failures.empty());
  EXPECT_TRUE(world.dialogs.messages.empty());
}

}  // namespace
}  // namespace velk::test

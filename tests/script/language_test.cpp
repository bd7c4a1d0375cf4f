// The expression language as its authors use it: each case is a script with the
// fields it starts from, the value the run returns, the messages the user is shown and
// what the fields show afterwards. One driver runs every table in a fresh world.
#include <string>
#include <vector>

#include "script_world.h"

namespace velk::test {
namespace {

struct ScriptCase {
  std::string script;
  ScriptValue result;
  FieldValues given = {};
  std::vector<std::string> messages = {};
  FieldValues after = {};
};

// A one-statement script that fails: it is worth the empty value and shows its text.
ScriptCase Fails(const std::string& script, FieldValues given = {}, FieldValues after = {}) {
  return {script, Empty(), std::move(given), {StatementError(script)}, std::move(after)};
}

void RunCases(const std::vector<ScriptCase>& cases) {
  for (const ScriptCase& c : cases) {
    SCOPED_TRACE("script: " + c.script);
    ScriptWorld world;
    world.Show(c.given);
    EXPECT_EQ(world.Run(c.script), c.result);
    EXPECT_EQ(world.dialogs.messages, c.messages);
    for (const auto& [name, text] : c.after) EXPECT_EQ(world.Shows(name), text) << "field " << name;
  }
}

TEST(Language, LevelsApplyInTableOrderAndGroupFromTheLeft) {
  RunCases({
      {"1 + 2 * 3", Num(7)},
      {"10 - 4 - 3", Num(3)},
      {"2 ^ 3 ^ 2", Num(64)},
      {"12 / 2 / 3", Num(2)},
      {"2 * 3 ^ 2", Num(18)},
      {"1 + 1 : 10 20 30", Num(11)},  // the selector is the 1 just before ":"
      {"1 < 2 < 3", Num(-1)},         // true reads as -1
      {"5 6", Num(5)},
      {"a+b", Empty()},  // one token: a name that nothing bears
      {"", Num(0)},
  });
}

TEST(Language, ArithmeticOnNumbersPassesThroughTheFifteenDigitTextForm) {
  RunCases({
      {"1 / 3 * 3", Num(0.999999999999999)},
      {"1 / 3", Num(0.333333333333333)},
      {"7 / 2", Num(3.5)},
      {"2 ^ 0.5", Num(1.4142135623731)},
      {"0 ^ 0", Num(1)},
      {"-2 ^ 2", Num(4)},
      {"3x + 1", Num(4)},
      {"1e3 + 1", Num(1001)},
      {".5 + 1", Num(1.5)},
      {"-5 - 1", Num(-6)},
      {"123456789012345678 + 0", Num(1.23456789012346e17)},
  });
}

TEST(Language, EmptyOperandsCountAsZeroAndLeaveTheOtherSideOfAPlus) {
  RunCases({
      {"Foo + 1", Num(1)},
      {"Foo - 3", Num(-3)},
      {"Foo * 3", Num(0)},
      {"Foo + Bar", Num(0)},
      {"Foo + 'x'", Text("x")},
      {"'x' + Foo", Text("x")},
      {"-x", Empty()},
      {"1e999", Empty()},  // a number text beyond the range of a double is rejected
  });
}

TEST(Language, PlusJoinsTextsWithTheirQuotes) {
  RunCases({
      {"'ab' + 'cd'", Text("ab''cd")},
      {"'Big Truck'", Text("Big Truck")},
      {"TOL + '-2'", Text("N''-2")},
  });
}

TEST(Language, ATextThatOutgrowsItsLimitIsAnOverflow) {
  ScriptWorld world;
  // Forty doublings would ask for a terabyte; the limit stops them at a megabyte.
  std::string doubling = "g.s = 'ab'";
  for (int i = 0; i < 40; ++i) doubling += ";g.s += g.s";
  world.Run(doubling);
  const std::string grown = world.Run("g.s").text;
  // 'ab' is four characters with its quotes: eighteen doublings reach the megabyte
  // exactly, the other twenty-two fail and leave it as it is. The result is shown
  // without its outer quotes.
  EXPECT_EQ(grown.size() + 2, kMaxTextLength);
  EXPECT_EQ(world.dialogs.messages.size(), 22u);
  EXPECT_EQ(world.dialogs.messages.back(), StatementError("g.s += g.s"));
}

TEST(Language, NumbersTooSmallForADoubleAreZero) {
  RunCases({
      {"1e-400", Num(0)},
      {"1e-400 + 1", Num(1)},
      {"Cost = 1e-400", Num(0), {{"Cost", "10"}}, {}, {{"Cost", "0"}}},
  });
}

TEST(Language, FailingStatementsShowTheirTextAndAreWorthNothing) {
  RunCases({
      Fails("5 + 'a'"),
      Fails("'a' + 5"),
      Fails("'a' * 2"),
      Fails("'a' - 'b'"),
      Fails("Seating + 1"),  // an empty text box reads as the empty text
      Fails("1 / 0"),
      Fails("0 / 0"),
      Fails("Foo / Bar"),
      Fails("+ 3"),
      Fails("3 +"),
      Fails("="),
      Fails("-8 ^ 0.5"),
      Fails("0 ^ -1"),
      Fails("10 ^ 400"),
      Fails("1e308 + 1e308"),
      Fails("1e308 * -10"),
      Fails("2147483648 & 1"),
      Fails("'a' | 1"),
      Fails("a && 'x'"),
      Fails("'x' || 1"),
      Fails("0 :"),
      Fails(": 1 2"),
      Fails(":= 1 2"),
      Fails("'a' == '[a'"),
      Fails("'a' != 'a['"),
      Fails("'b' := 'a' '[b' 'b'"),
      Fails("Cost = 1 / 0", {{"Cost", "10"}}, {{"Cost", "10"}}),
      Fails("Cost /= 0", {{"Cost", "10"}}, {{"Cost", "10"}}),
      Fails("Cost *= 'a'", {{"Cost", "10"}}, {{"Cost", "10"}}),
      {"Global.test = 'x';1 ? 2", Empty(), {}, {StatementError("1 ? 2")}},
      {"1 / 0;5", Num(5), {}, {StatementError("1 / 0")}},
      {"5;1 / 0", Empty(), {}, {StatementError("1 / 0")}},
      {"1 / 0;2 + 'a'", Empty(), {}, {StatementError("1 / 0"), StatementError("2 + 'a'")}},
      // What a statement did before it failed stays done.
      {"1 < 2 && 'x';Global.test", Num(-1), {}, {StatementError("1 < 2 && 'x'")}},
      {"Cost = 5 Global.x += 'a'",
       Empty(),
       {},
       {StatementError("Cost = 5 Global.x += 'a'")},
       {{"Cost", "5"}}},
  });
}

TEST(Language, ComparisonsOrderNumbersBeforeTextsAndTextsByCode) {
  RunCases({
      {"Speed > 100", Num(-1), {{"Speed", "120"}}},
      {"Speed > 100", Num(0), {{"Speed", "80"}}},
      {"1 <= 1", Num(-1)},
      {"1 >= 2", Num(0)},
      {"'ab' < 'abc'", Num(-1)},
      {"5 < 'a'", Num(-1)},
      {"'a' > 1e300", Num(-1)},
      {"'B' < 'a'", Num(-1)},
      {"Foo < 'a'", Num(-1)},
      {"Foo < 1", Num(-1)},
      {"Foo < -1", Num(0)},
      {"Foo <= Bar", Num(-1)},
      {"Foo >= Bar", Num(-1)},
  });
}

TEST(Language, PatternsMatchTheTextFormsOfBothSides) {
  RunCases({
      {"2.50 == 2.5", Num(-1)},
      {"0.1 + 0.2 == 0.3", Num(-1)},
      {"'Sedan' == 'Sed*'", Num(-1)},
      {"'Sedan' == 'sed*'", Num(0)},
      {"'Sedan' == Sed*", Num(0)},  // Sed* is a name that nothing bears
      {"'Sedan' != 'Sed*'", Num(0)},
      {"c.ChassisName == '?edan'", Num(-1)},
      {"12 == '#2'", Num(0)},  // the text form of 12 has no quotes
      {"12 == 1#", Num(0)},    // 1# is the number 1, not a pattern
      {"12 == 12", Num(-1)},
      {"Foo == ''", Num(0)},  // the empty value is the empty string, the pattern is two quotes
      {"Foo == Bar", Num(-1)},
      {"'a1' == '[a-c]#'", Num(-1)},
      {"'d1' == '[!a-c]#'", Num(-1)},
  });
}

TEST(Language, BitwiseOperatorsAndTheTestVariable) {
  RunCases({
      {"6 & 3", Num(2)},
      {"6 | 3", Num(7)},
      {"6 & 3;Global.test", Num(2)},
      {"6 | 3;Global.test", Num(7)},
      {"2.5 & 7", Num(2)},
      {"3.5 & 7", Num(4)},
      {"-1 & 12", Num(12)},
      {"Foo | 5", Num(5)},
      {"Global.test", Num(0)},
      {"1 < 2;Global.test", Num(-1)},
      {"1 > 2;Global.test", Num(0)},
      {"'a' == 'a' && 0;Global.test", Num(0)},  // the last writer wins
      {"Speed > 100;10 ? 20", Num(20), {{"Speed", "80"}}},
      {"Speed > 100;10 ? 20", Num(10), {{"Speed", "120"}}},
      {"1 & 2 ? 5", Num(5)},   // "&" is applied before "?" and leaves 0 as the test
      {"3 < 2 ? 5", Num(-1)},  // "?" comes first: 3 < (2 ? 5), and the unset test picks 5
      {"Speed > 100;Cost = Cost + 10 ? Cost + 5",
       Num(20),
       {{"Speed", "120"}, {"Cost", "10"}},
       {},
       {{"Cost", "20"}}},
      {"Speed > 100;Cost = Cost + 10 ? Cost + 5",
       Num(15),
       {{"Speed", "80"}, {"Cost", "10"}},
       {},
       {{"Cost", "15"}}},
  });
}

TEST(Language, SmallerLargerAndLogicalOperators) {
  RunCases({
      {"4 << 7", Num(4)},
      {"4 >> 7", Num(7)},
      {"7 << 7", Num(7)},
      {"'a' << 1", Num(1)},
      {"'a' >> 1", Text("a")},
      {"Foo << 'a'", Num(0)},  // the empty value is the smaller; as a computed value it reads 0
      {"1 && 2", Num(-1)},
      {"1 && 0", Num(0)},
      {"0 || Foo", Num(0)},
      {"Foo || 3", Num(-1)},
      {"0 || 0", Num(0)},
  });
}

TEST(Language, SelectionAndPositionInLists) {
  RunCases({
      {"2 : 10 20 30", Num(20)},
      {"0 : 10 20 30", Num(10)},
      {"9 : 10 20 30", Num(30)},
      {"-4 : 10 20 30", Num(10)},
      {"1.4 : 10 20 30", Num(10)},
      {"1.5 : 10 20 30", Num(20)},  // halves go to the even position
      {"2.5 : 10 20 30", Num(20)},
      {"2.6 : 10 20 30", Num(30)},
      {"'x' : 10 20 30", Num(30)},  // a text lies beyond every number
      {"Foo : 10 20", Num(10)},
      {"5 :", Num(0)},  // selects the ":" itself, a name that nothing bears: a computed empty value
      {"2 : 'a' 'b c'", Text("b c")},
      {"2 : 10 1 / 0", Num(1)},  // entries after ":" are not evaluated
      {"Level : 0 5 10 20", Num(10), {{"Level", "3"}}},
      {"Cost = Cost + Level : 0 5 10 20", Num(20), {{"Level", "3"}, {"Cost", "10"}}, {}, {{"Cost", "20"}}},
      {"'b' := 'a' 'b' 'c'", Num(2)},
      {"'z' := 'a' 'b'", Num(0)},
      {"'b2' := 'a*' 'b#'", Num(2)},
      {"'b' := 'a' 'b' '[c'", Num(2)},  // entries after the match are not read
      {"2.5 := 1 2.50 3", Num(2)},
      {"1 :=", Num(0)},
      {"Time := 'C*' 'D*'", Num(2)},
  });
}

TEST(Language, AssignmentsWriteFieldsAndAreWorthTheirRightOperand) {
  RunCases({
      {"Cost = Cost + 2 * Level", Num(16), {{"Cost", "10"}, {"Level", "3"}}, {}, {{"Cost", "16"}}},
      {"Cost += 5", Num(5), {{"Cost", "16"}}, {}, {{"Cost", "21"}}},
      {"Cost -= 5", Num(5), {{"Cost", "16"}}, {}, {{"Cost", "11"}}},
      {"Cost *= 2", Num(2), {{"Cost", "16"}}, {}, {{"Cost", "32"}}},
      {"Cost /= 5", Num(5), {{"Cost", "16"}}, {}, {{"Cost", "3.2"}}},
      {"cost = 7", Num(7), {}, {}, {{"Cost", "7"}}},
      {"Cost = 1 / 3", Num(0.333333333333333), {}, {}, {{"Cost", "0.333333333333333"}}},
      {"Cost = 1e20", Num(1e20), {}, {}, {{"Cost", "1E+20"}}},
      {"TOL = 'V'", Text("V"), {}, {}, {{"TOL", "V"}}},
      {"TOL += 'X'", Text("X"), {}, {}, {{"TOL", "N''X"}}},
      {"TOL = 'abc", Text("'abc"), {}, {}, {{"TOL", "ab"}}},
      {"TOL = '", Text("'"), {}, {}, {{"TOL", ""}}},
      {"Seating = Foo", Num(0), {{"Seating", "2b"}}, {}, {{"Seating", ""}}},
      {"LevelLabel = 'Thrust'", Text("Thrust"), {}, {}, {{"LevelLabel", "Thrust"}}},
      {"Drone = 1", Num(1), {}, {}, {{"Drone", "1"}}},
      {"Drone = Foo", Num(0), {{"Drone", "1"}}, {}, {{"Drone", "0"}}},
      {"Drone = 'x'", Text("x"), {{"Drone", "1"}}, {}, {{"Drone", "1"}}},
      {"Drone = 3", Num(3), {}, {}, {{"Drone", "0"}}},
      {"Time = 'Customize'", Text("Customize"), {}, {}, {{"Time", "Customize"}}},
      {"Time = 'Nope'", Text("Nope"), {}, {}, {{"Time", "Design"}}},
      {"M_NCVscroll = 50", Num(50), {}, {}, {{"M_NCVscroll", "50"}}},
      {"M_NCVscroll = 300", Num(300), {}, {}, {{"M_NCVscroll", "25"}}},
      {"Nothing = 5", Num(5)},
      {"5 = 3", Num(3)},
      // A computed value on the left names nothing: only the first "=" assigns.
      {"Cost = Level = 3", Num(3), {{"Level", "2"}}, {}, {{"Cost", "2"}, {"Level", "2"}}},
      {"Cost + 1 = 5", Num(5), {{"Cost", "4"}}, {}, {{"Cost", "4"}}},
      {"Cost + 1 += 'x'", Text("x"), {{"Cost", "4"}}, {}, {{"Cost", "4"}}},
      {"= =", Empty(), {}, {StatementError("= =")}},
  });
}

TEST(Language, ScopesAreReachedThroughQualifiedNames) {
  RunCases({
      {"c.CF = c.CF + 5;c.CF", Num(25)},
      {"Chassis.CF", Num(20)},
      {"chassis.CF", Empty()},
      {"c.cf", Num(0)},
      {"c.ChassisName", Text("Sedan")},
      {"e.Economy", Num(8.1)},
      {"Engine.EngineName", Text("Gasoline")},
      {"c.TOL = 'V';c.TOL", Text("'V'")},  // the record keeps the quotes it was given
      {"c.CF = 'many';c.CF", Num(20)},
      {"c.Handling = 2.5;c.Handling", Num(2)},
      {"c.Handling = 40000;c.Handling", Num(0)},
      {"e.Load = 40000;e.Load", Num(40000)},
      {"g.x = 5;Global.X", Num(5)},
      {"Local.x = 5;l.x", Num(5)},
      {"l.x = 5;g.x", Num(0)},
      {"Global.t = 'V';Global.t", Text("V")},
      {"Global.test = 1 < 2;Global.test", Num(-1)},
      {"Global.nothing", Num(0)},
      {"x.y", Empty()},
      {"Zed.y = 3;Zed.y", Empty()},
      {"Mods.ModName", Num(0)},
      {"Global.modindex = 2;Mods.ModName", Text("Turbo")},
      {"g.modindex = 1;m.ModName", Text("Armour Plating")},
      {"g.modindex = 3;m.ModName", Num(0)},
      {"g.modindex = 'x';m.ModName", Num(0)},
      {"g.modindex = 2;m.Level = 5;m.Level", Num(0)},
      {"Cost", Num(20), {{"Cost", "c.CF"}}},
      {"Cost", Empty(), {{"Cost", "Mr. X"}}},
  });
}

TEST(Language, ScriptsSplitAtSemicolonsOutsideDoubleQuotes) {
  RunCases({
      {"Accel = Accel + Level;Cost = Cost + 2 * Level",
       Num(14),
       {{"Accel", "4"}, {"Level", "2"}, {"Cost", "10"}},
       {},
       {{"Accel", "6"}, {"Cost", "14"}}},
      {"Accel < AccelMax + 1", Num(-1), {{"Accel", "5"}, {"AccelMax", "5"}}},
      {"Accel < AccelMax + 1", Num(0), {{"Accel", "6"}, {"AccelMax", "5"}}},
      {"x = 1;", Num(1)},
      {"g.a = 1;;", Empty()},  // the blank statement between the two ";" is the last one
      {"g.a = 1;;g.b = 2", Num(2)},
      {"g.a = 1;   g.a + 1", Num(2)},
      {"l.x = 3;l.x * 2", Num(6)},
      {"Global.modindex = 3", Num(3)},
      {"g.s = 'a;b';g.s", Text("'a")},  // single quotes do not protect a ";"
      {"Cost = 5 \"a;Cost = 7\"", Num(5), {}, {}, {{"Cost", "5"}}},
      {"Cost = 5 \"a;Cost = 7", Num(5), {}, {}, {{"Cost", "5"}}},
      {"Cost = 5;Cost = 7\"", Num(7), {}, {}, {{"Cost", "7"}}},
      {"Cost = \"1\";\"2\";Cost = 3", Num(3), {}, {}, {{"Cost", "3"}}},
      // Only the first statement keeps its leading blank, which makes an empty first token.
      {" Accel < AccelMax + 1;Global.test", Num(-1), {{"Accel", "5"}, {"AccelMax", "5"}}},
      {" Accel < AccelMax + 1", Empty(), {{"Accel", "5"}, {"AccelMax", "5"}}},
      {" x = 5", Empty()},
      {"'", Text("'")},
      {"'abc", Text("'abc")},
      {"''", Text("")},
      {"'a'b'", Text("a'b")},
  });
}

TEST(Language, CommaAsDecimalSeparator) {
  const CommaSeparator comma;
  RunCases({
      {"1 / 3 * 3", Num(1)},  // a text form with a comma is taken unchanged
      {"0,5 + 1", Num(1.5)},
      {"1.5 + 1", Num(2.5)},  // a point still reads as the decimal point of a number text
      {"1,5x + 1", Num(1)},   // a text with a comma that is no number reads as nothing
      {"0,1 + 0,2 == 0,3", Num(-1)},
      {"2,5 & 7", Num(2)},
      {"Cost * 2", Num(7), {{"Cost", "3,5"}}},
      {"Cost = 1 / 4", Num(0.25), {}, {}, {{"Cost", "0,25"}}},
      {"Cost = 0,5;Cost + 1", Num(1.5), {}, {}, {{"Cost", "0,5"}}},
      {"Drone = 1,0", Num(1), {}, {}, {{"Drone", "1"}}},
  });
}

TEST(Language, PointAsDecimalSeparatorReadsCommasAsGrouping) {
  RunCases({
      {"1,5 + 1", Num(16)},
      {"1,5x + 1", Num(1)},
      {"Cost * 2", Num(70), {{"Cost", "3,5"}}},
  });
}

}  // namespace
}  // namespace velk::test

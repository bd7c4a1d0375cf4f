// The script runner's own duties: the first run, the variable stores' lifetimes, the
// 16-bit limits, nested runs, and what callers make of results.
#include <string>

#include "script/evaluator.h"
#include "script/script_runner.h"
#include "script_world.h"

namespace velk::test {
namespace {

// Covers what surrounds the evaluation of a script: set-up, variable lifetimes, size and nesting
// limits, and the reading of results. The state in the world holds the operator table flag, the
// global and local stores and the run depth, and successive runs share it. The first run fills the
// table and discards variables stored earlier; later runs empty only the local store.
// EvalStatement reports a failure as a message and an empty value, while RunScript throws
// ScriptRunFailure when a script is too long or nested too deeply. LimitMet and ResultText then
// turn a returned value into a decision or a text.
TEST(RunScript, FirstRunFillsTheTableAndStartsWithFreshStores) {
  ScriptWorld world;
  world.state.GlobalStore.Add(Num(3), "x");
  EXPECT_EQ(world.Run("g.x"), Num(0));
  EXPECT_TRUE(world.state.operator_table_filled);
  EXPECT_EQ(world.Run("g.x = 4"), Num(4));
  EXPECT_EQ(world.Run("g.x"), Num(4));  // later runs keep the stores
}

TEST(RunScript, LocalVariablesLiveForOneRunAndGlobalOnesUntilCleared) {
  ScriptWorld world;
  EXPECT_EQ(world.Run("l.x = 3;g.x = 3;l.x * 2"), Num(6));
  EXPECT_EQ(world.Run("l.x"), Num(0));
  EXPECT_EQ(world.Run("g.x"), Num(3));
  EXPECT_EQ(world.Run("Global.modindex = 2"), Num(2));
  EXPECT_EQ(*world.state.GlobalStore.Find("modindex"), Num(2));
  // The global modindex picks the modification that "Mods" stands for, so clearing the variables
  // also takes away the selection and the name reads as 0.
  EXPECT_EQ(world.Run("Mods.ModName"), Text("Turbo"));
  ClearVariables(world.state);
  EXPECT_EQ(world.Run("g.x"), Num(0));
  EXPECT_EQ(world.Run("Mods.ModName"), Num(0));
}

// Clearing does not count as a first run: the flag stays false, and the run that follows still
// fills the table.
TEST(RunScript, ClearVariablesBeforeAnyRunDoesNothing) {
  ScriptWorld world;
  ClearVariables(world.state);
  EXPECT_FALSE(world.state.operator_table_filled);
  EXPECT_EQ(world.Run("1 + 1"), Num(2));
}

TEST(RunScript, ComparisonsLeaveBooleansInTheTestVariable) {
  ScriptWorld world;
  world.Show({{"Accel", "5"}, {"AccelMax", "5"}});
  // The statement returns the empty value, yet its comparison has run and left a true Boolean in
  // "test". A caller must not take an empty result to mean that nothing happened.
  EXPECT_EQ(world.Run(" Accel < AccelMax + 1"), Empty());
  EXPECT_EQ(*world.state.GlobalStore.Find("test"), Bool(true));
  EXPECT_EQ(world.Run("6 & 3"), Num(2));
  EXPECT_EQ(*world.state.GlobalStore.Find("test"), Num(2));
}

// The first two rewrites have the same address and the same length and differ in one digit. A
// runner that recognised a script by either would repeat the old statements.
TEST(RunScript, AScriptRewrittenInPlaceRunsAsItNowReads) {
  ScriptWorld world;
  std::string script = "Accel = 5;Cost = 1";
  script.reserve(64);  // every rewrite below stays at the same address
  const char* const address = script.data();
  for (const char* text : {"Accel = 7;Cost = 1", "Accel = 7;Cost = 2", "Accel = 8", "Accel = 9;Cost = 3;Load = 4"}) {
    script = text;
    // Stops the test if the text has moved, since the runs would then no longer show anything
    // about reuse of an address.
    ASSERT_EQ(script.data(), address);
    RunScript(world.context, script);
  }
  EXPECT_EQ(world.Shows("Accel"), "9");
  EXPECT_EQ(world.Shows("Cost"), "3");
  EXPECT_EQ(world.Shows("Load"), "4");
}

TEST(RunScript, ScriptsBeyondTheSixteenBitLimitDoNotRunAtAll) {
  ScriptWorld world;
  // Gets the first run over with, so that its set-up plays no part in what becomes of the local
  // variable added next.
  world.Run("g.kept = 1");
  world.state.LocalStore.Add(Num(1), "kept");
  const std::string prefix = "Cost = 5;";
  // Exactly 32768 characters, one too many. The checks below show that the length is tested before
  // anything else: Cost is not written, the local store is not emptied and the depth is back at 0.
  const std::string too_long = prefix + std::string(32768 - prefix.size(), ' ');
  EXPECT_THROW(world.Run(too_long), ScriptRunFailure);
  EXPECT_EQ(world.Shows("Cost"), "0");
  EXPECT_NE(world.state.LocalStore.Find("kept"), nullptr);
  EXPECT_EQ(world.state.run_depth, 0);

  const std::string longest = prefix + std::string(32767 - prefix.size(), ' ');
  // The blanks after the last ";" form no statement, otherwise the result would be empty and not
  // 5.
  EXPECT_EQ(world.Run(longest), Num(5));
  EXPECT_EQ(world.state.LocalStore.Find("kept"), nullptr);
}

TEST(EvalStatement, StatementsBeyondTheSixteenBitLimitFail) {
  ScriptWorld world;
  const std::string longest = "Cost = 5" + std::string(32767 - 8, ' ');
  EXPECT_EQ(EvalStatement(world.context, longest), Num(5));
  const std::string too_long = longest + " ";
  EXPECT_EQ(EvalStatement(world.context, too_long), Empty());
  // The message quotes the beginning of so long a statement, and its length.
  EXPECT_EQ(
      world.dialogs.messages,
      std::vector<std::string>{"Error in statement '" + too_long.substr(0, 200) + "...' (32768 characters)"});
}

TEST(RunScript, NestedRunsShareTheStores) {
  ScriptWorld world;
  // Assigning Level calls this handler in the middle of the outer run. The nested run starts by
  // emptying the shared local store, so l.x counts as 0 and g.inner becomes 1.
  world.window.Get("Level").on_change = [&] { RunScript(world.context, "g.inner = l.x + 1"); };
  EXPECT_EQ(world.Run("l.x = 7;Level = 5;l.x"), Num(0));  // the nested run emptied the local store
  EXPECT_EQ(world.Run("g.inner"), Num(1));
  EXPECT_EQ(world.state.run_depth, 0);
}

// Each run writes Cost before its handler starts the next, so the 64 permitted runs count from 0
// to 64 and the 65th is refused. The failure passes through all the open runs, and each must lower
// the depth on its way out, or later scripts would meet the limit too early.
TEST(RunScript, RunsThatStartThemselvesStopAtTheNestingLimit) {
  ScriptWorld world;
  Control& cost = world.window.Get("Cost");
  cost.on_change = [&] { RunScript(world.context, "Cost = Cost + 1"); };
  try {
    world.Run("Cost = Cost + 1");
    FAIL() << "the runs did not stop";
  } catch (const ScriptRunFailure& failure) {
    EXPECT_STREQ(failure.what(), "Scripts are nested too deeply (more than 64 runs inside each other)");
  }
  EXPECT_EQ(world.Shows("Cost"), "64");
  EXPECT_EQ(world.state.run_depth, 0);
  // Without the handler the last assignment starts no further run, so Cost goes up by just one, to
  // 65.
  cost.on_change = nullptr;
  EXPECT_EQ(world.Run("Cost = Cost + 1"), Num(65));
}

// The result is rounded to a whole number, halves to the even one, and must then be -1: -0.6 and
// -1.4 pass, but -0.5 becomes 0 and -1.5 becomes -2. Texts that read as numbers are converted
// first, blanks around them included.
TEST(LimitMet, OnlyTrueOrMinusOneMeetsTheLimit) {
  const struct {
    ScriptValue result;
    bool met;
  } cases[] = {
      {Bool(true), true}, {Bool(false), false}, {Num(-1), true},      {Num(-1.4), true},  {Num(-0.6), true},
      {Num(-0.5), false}, {Num(-1.5), false},   {Num(0), false},      {Num(1), false},    {Num(-2), false},
      {Empty(), false},   {Text("-1"), true},   {Text(" -1 "), true}, {Text("0"), false}, {Text("1"), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LimitMet(c.result), c.met) << testing::PrintToString(c.result);
  }
}

// These throw and do not count as an unmet limit. 1e10 and -3e9 are numbers, but lie beyond a
// signed 32-bit integer.
TEST(LimitMet, ResultsThatAreNoNumbersFail) {
  for (const ScriptValue& result : {Text("abc"), Text(""), Text("'x"), Num(1e10), Num(-3e9)}) {
    EXPECT_THROW(LimitMet(result), ScriptRunFailure);
  }
}

// An empty limit yields 0 and so is not met. The leading blank in the third row makes the result
// empty, which fails the limit although the comparison itself is true.
TEST(LimitMet, LimitScriptsAsTheModificationListRunsThem) {
  const struct {
    const char* script;
    FieldValues given;
    bool met;
  } cases[] = {
      {"Accel < AccelMax + 1", {{"Accel", "5"}, {"AccelMax", "5"}}, true},
      {"Accel < AccelMax + 1", {{"Accel", "6"}, {"AccelMax", "5"}}, false},
      {" Accel < AccelMax + 1", {{"Accel", "5"}, {"AccelMax", "5"}}, false},
      {"Level <= 3 && Speed > 50", {{"Level", "2"}, {"Speed", "60"}}, true},
      {"", {}, false},
      {"-1", {}, true},
      {"'-1'", {}, true},
  };
  for (const auto& c : cases) {
    ScriptWorld world;
    world.Show(c.given);
    EXPECT_EQ(LimitMet(world.Run(c.script)), c.met) << c.script;
  }
}

TEST(ResultText, NumbersInTheirTextFormTextsAsTheyAre) {
  const struct {
    ScriptValue result;
    const char* text;
  } cases[] = {
      {Num(14), "14"},    {Num(0.5), "0.5"},      {Num(1e15), "1E+15"}, {Num(-0.00001), "-1E-05"},
      {Text("ab"), "ab"}, {Text("'abc"), "'abc"}, {Empty(), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ResultText(c.result), c.text);
  // Set only after the loop, because the texts in the table are written with a decimal point.
  const CommaSeparator comma;
  EXPECT_EQ(ResultText(Num(0.5)), "0,5");
}

TEST(ResultText, TemplateFieldsAsTheExportRunsThem) {
  ScriptWorld world;
  // The scripts below run in this same world, so the global total is still there for "g.total *
  // 2", which gives 25.
  world.Run("g.total = 12.5");
  const struct {
    const char* script;
    const char* text;
  } cases[] = {
      {"", "0"},
      {"VName", ""},
      {"c.ChassisName", "Sedan"},
      {"g.total * 2", "25"},
      {"TOL + '/' + Time", "N''/''Design"},
  };
  for (const auto& c : cases) EXPECT_EQ(ResultText(world.Run(c.script)), c.text) << c.script;
}

}  // namespace
}  // namespace velk::test

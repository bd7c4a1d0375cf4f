// The checks of a script without running it: each script with the problems found, as
// "COLUMN SEVERITY: REASON", in the order of the script.
#include "script/script_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velk {
namespace {

// One script, the role it is checked in and the whole list expected back. The lists are compared
// for equality, so an empty one means that not even a warning may come.
struct CheckCase {
  std::string script;
  // The role decides some results: the same text 'yes' is an error as a limit and passes as an
  // effect.
  ScriptRole role;
  std::vector<std::string> problems;
};

// The window fields double as the pool for suggestions: "Armor" must find "Armour" and "Levl" must
// find "Level", while "Zebra" has to stay far from them all. A new field close to one of these
// would change the expected messages.
KnownNames Names() {
  KnownNames names;
  for (const char* field : {"Armour", "Cost", "Level", "Handling", "CF", "CFUsed", "Military", "Engine"})
    names.AddWindowField(field);
  // Held in lower case, the form CollectGlobalAssignments delivers; the first case writes
  // "armourPlates" with a capital and still passes.
  names.global_variables = {"armourplates"};
  return names;
}

// Turns each problem into one line of text, so that a failed comparison shows both lists in
// readable form.
std::vector<std::string> Problems(const std::string& script, ScriptRole role) {
  std::vector<std::string> found;
  for (const ScriptProblem& problem : CheckScript(script, role, Names())) {
    // Offsets count from 0 and columns from 1: in "Cost = Cost +" the plus stands at offset 12 and
    // is expected as column 13.
    found.push_back(std::to_string(problem.offset + 1) + " " + std::string(SeverityName(problem.severity)) +
                    ": " + problem.reason);
  }
  return found;
}

// Because whole lists are compared, a case also proves what is not reported. "Armor = Armor +
// Level" uses the unknown name twice but expects one warning, at column 1; in "Cost = l.n;l.n =
// 1;Cost = l.n" only the read at column 8 counts, as the last one follows the assignment.
TEST(ScriptCheck, FindsWhatCannotRunAndNamesThatReachNothing) {
  constexpr ScriptRole kEffect = ScriptRole::Effect;
  constexpr ScriptRole kLimit = ScriptRole::Limit;
  // The minus sign and the "1" after it are two adjacent literals, because a hex escape takes in
  // every hex digit that follows: written together, \x92 and 1 would be read as one number too
  // large for a char.
  const std::vector<CheckCase> cases = {
      // Scripts as the shipped books write them pass.
      {"Armour = Armour + Level;Global.armourPlates = Global.armourPlates + Level", kEffect, {}},
      {"l.h = Level : 0 1 1 2;Handling = Handling + l.h;Cost = Cost + l.h : 0 10 25", kEffect, {}},
      {"l.p = Engine := 'Gasoline' 'Diesel';l.p > 0", kLimit, {}},
      {"Level > 0;Military = 1 ? Military;c.CF = c.CFMax;e.Speed > 1.5", kEffect, {}},
      {"g.modindex = 1;m.ModName == 'A*';Global.test", kEffect, {}},
      {"", kLimit, {}},
      // Forms that cannot be evaluated.
      {"Cost = Cost +", kEffect, {"13 error: an operator needs a value after it"}},
      {"* 2", kEffect, {"1 error: an operator needs a value before it"}},
      {"Cost = + 5", kEffect, {"8 error: an operator stands where a value is needed"}},
      {"Cost = Cost 5", kEffect, {"13 error: '5' follows a value without an operator between them"}},
      {"Cost = 'open", kEffect, {"8 error: a text in single quotes is not closed"}},
      // Names that reach nothing, each told of once.
      {"Armor = Armor + Level",
       kEffect,
       {"1 warning: 'Armor' is no field of the window: assigning it does nothing; did you mean 'Armour'?"}},
      {"Cost = Cost + Levl",
       kEffect,
       {"15 warning: 'Levl' is no field of the window and reads as nothing; did you mean 'Level'?"}},
      {"Cost = Cost + Zebra",
       kEffect,
       {"15 warning: 'Zebra' is no field of the window and reads as nothing"}},
      {"c.Armor > 1",
       kLimit,
       {"1 warning: 'c.Armor': a chassis has no field 'Armor'; did you mean 'Armour'?"}},
      {"e.speed > 1",
       kLimit,
       {"1 warning: 'e.speed': an engine has no field 'speed'; did you mean 'Speed'?"}},
      {"m.Level = 2",
       kEffect,
       {"1 warning: 'm.Level' cannot be assigned: modifications are read-only to scripts"}},
      {"Cost = g.plates",
       kEffect,
       {"8 warning: 'g.plates' is read, but no script of the catalogue assigns it; it reads as 0"}},
      {"Cost = l.n;l.n = 1;Cost = l.n",
       kEffect,
       {"8 warning: 'l.n' is read before this script assigns it; it reads as 0"}},
      {"l.n += 1", kEffect, {"1 warning: 'l.n' is read before this script assigns it; it reads as 0"}},
      {"x.CF > 1",
       kLimit,
       {"1 warning: 'x.CF': 'x' is no scope (c, e, g, l, m, Chassis, Engine, Global, Local, Mods)"}},
      {"ch.Body > 1",
       kLimit,
       {"1 warning: 'ch.Body': 'ch' is no scope (c, e, g, l, m, Chassis, Engine, Global, Local, Mods); did "
        "you "
        "mean 'c.Body'?"}},
      {"chassis.Body > 1",
       kLimit,
       {"1 warning: 'chassis.Body': 'chassis' is no scope (c, e, g, l, m, Chassis, Engine, Global, Local, "
        "Mods); "
        "did you mean 'Chassis.Body'?"}},
      // What the language reads otherwise than its author meant: each told once, where the
      // statement's form breaks.
      {"Cost = (Cost + 1) * 2",
       kEffect,
       {"8 error: '(Cost': the language has no parentheses; give the part inside them a statement of its own "
        "(l.x = Cost + 1;Cost = l.x * 2)"}},
      {"Cost = Cost + 1 * 2)",
       kEffect,
       {"19 error: '2)': the language has no parentheses; give the part inside them a statement of its own "
        "(l.x = Cost + 1;Cost = l.x * 2)"}},
      {"Cost = Max(Cost,3)",
       kEffect,
       {"8 error: 'Max(Cost,3)' looks like a function call: the language has no functions; work the value "
        "out "
        "with operators, one statement at a time"}},
      {"Cost = Cost \xE2\x80\x93 1",
       kEffect,
       {"13 error: '\xE2\x80\x93' begins with a typographic dash, which is no minus; did you mean '-'?"}},
      {"Cost = Cost \x96 1",
       kEffect,
       {"13 error: '\x96' begins with a typographic dash, which is no minus; did you mean '-'?"}},
      {"Cost = \xE2\x88\x92"
       "1",
       kEffect,
       {"8 error: '\xE2\x88\x92"
        "1' begins with a typographic dash, which is no minus; did you mean '-1'?"}},
      {"l.t = '(a) \x96 b';Cost = Cost + 1", kEffect, {}},
      // A limit that gives a text whatever the design.
      {"Cost > 1;'yes'",
       kLimit,
       {"10 error: the limit can only give the text 'yes', which is neither true nor false"}},
      {"'ye' + 's'",
       kLimit,
       {"1 error: the limit can only give the text 'yes', which is neither true nor false"}},
      {"'-1'", kLimit, {}},
      {"'yes'", kEffect, {}},
  };
  for (const CheckCase& c : cases)
    EXPECT_EQ(Problems(c.script, c.role), c.problems) << "script: " << c.script;
}

// Both spellings of the scope count, and so do "=" and "+=". The local l.x and the merely compared
// g.read stay out, and "Plates" arrives as "plates".
TEST(ScriptCheck, CollectsTheGlobalsThatScriptsAssign) {
  std::set<std::string> globals;
  CollectGlobalAssignments("Global.Plates = 1;g.mounts += 2;l.x = 3;g.read > 1", globals);
  EXPECT_EQ(globals, (std::set<std::string>{"mounts", "plates"}));
}

// Close means few letters apart: "Armor" lacks one letter of "Armour", and "accell" differs from
// "Accel" by a capital and one extra letter.
TEST(ScriptCheck, SuggestsOnlyNamesThatAreClose) {
  const std::vector<std::string> fields = {"Armour", "Accel", "AccelMax", "CF", "Sig"};
  EXPECT_EQ(NearestName("Armor", fields, false), "Armour");
  EXPECT_EQ(NearestName("accell", fields, true), "Accel");
  // One changed letter is still close enough in a name of only two.
  EXPECT_EQ(NearestName("CG", fields, false), "CF");
  // "Accel" is as long as "Speed", but four of the five letters differ, so nothing is suggested.
  EXPECT_EQ(NearestName("Speed", fields, false), "");
  // A name that is itself in the list gets no suggestion.
  EXPECT_EQ(NearestName("Armour", fields, false), "");
}

}  // namespace
}  // namespace velk

// What tokens and computed values read as, and where assignments go.
#include "script/variables.h"

#include <string>

#include "script_world.h"

namespace velk::test {
namespace {

// A token, the value it must read as and the field texts to show beforehand. Without given texts
// the fields keep what ScriptWorld puts in them.
struct ReadCase {
  std::string token;
  ScriptValue value;
  FieldValues given = {};
};

// Reads each token in three ways that must agree: as plain text, as a raw token and as a token
// whose field place was looked up beforehand. A new world for each case keeps values from carrying
// over.
void ReadCases(const std::vector<ReadCase>& cases) {
  for (const ReadCase& c : cases) {
    SCOPED_TRACE("token: " + c.token);
    ScriptWorld world;
    world.Show(c.given);
    EXPECT_EQ(GetVariable(world.context, c.token), c.value);
    EXPECT_EQ(GetVariable(world.context, TokenEntry::Raw(c.token)), c.value);
    TokenEntry placed = TokenEntry::Raw(c.token);  // as a cut script holds it
    // Also done for tokens that name no field, such as "12"; the place found for them must not
    // alter the reading.
    placed.field_place = world.window.FieldPlace(c.token);
    EXPECT_EQ(GetVariable(world.context, placed), c.value);
  }
}

// The number at the start counts and what follows is dropped: "3x" gives 3 and "1.2.3" gives 1.2.
// In "12abc.def" the leading digits win over the point, so it is not taken for a qualified name.
// "1e999" is beyond the range of a double and reads as empty, not as infinity.
TEST(GetVariable, NumberTexts) {
  ReadCases({
      {"12", Num(12)},
      {"3x", Num(3)},
      {"-5", Num(-5)},
      {"+5", Num(5)},
      {".5", Num(0.5)},
      {"-.5", Num(-0.5)},
      {"1e3", Num(1000)},
      {"1E-2", Num(0.01)},
      {"1.2.3", Num(1.2)},
      {"12abc.def", Num(12)},
      {"1,5", Num(15)},   // the comma groups digits where the point is the decimal separator
      {"1,5x", Empty()},  // a text with a comma that the locale rejects
      {"1e999", Empty()},
      {"-x", Empty()},
      {"", Empty()},
  });
}

// A quote at the start is enough to make a text, closed or not. It also stops any further reading:
// 'a.b' is not looked up as a qualified name and '12' does not become a number.
TEST(GetVariable, TextsKeepTheirQuotes) {
  ReadCases({
      {"'abc'", Text("'abc'")},
      {"'abc", Text("'abc")},
      {"'", Text("'")},
      {"'a.b'", Text("'a.b'")},
      {"'12'", Text("'12'")},
  });
}

// The text of a field is read in its turn, so a field that shows "c.CF" gives the chassis value
// 20. "Mr. X" has a point but no known scope before it and reads as empty. An empty field gives
// the quoted empty text '', which is not the same as the empty value of an unknown name like
// "Foo".
TEST(GetVariable, FieldsReadTheirValueTextByTheSameRules) {
  ReadCases({
      {"Accel", Num(12), {{"Accel", "12"}}},
      {"accel", Num(12), {{"Accel", "12"}}},
      {"TOL", Text("'N'")},
      {"Seating", Text("''")},
      {"Seating", Num(2), {{"Seating", "2b + 2b"}}},
      {"Drone", Num(1), {{"Drone", "1"}}},
      {"Drone", Num(0)},
      {"Time", Text("'Design'")},
      {"M_NCVscroll", Num(25)},
      {"LevelLabel", Text("'Level'")},
      {"Cost", Num(3.5), {{"Cost", "3.5"}}},
      {"Cost", Num(7), {{"Cost", " 7 "}}},
      {"Cost", Num(-1), {{"Cost", "-1"}}},
      {"Cost", Num(0), {{"Cost", "-0"}}},
      {"Cost", Num(1e15), {{"Cost", "1000000000000000"}}},
      {"Cost", Num(3), {{"Cost", "3 apples"}}},
      {"Cost", Text("'Accel'"), {{"Cost", "Accel"}}},  // a word in a field is a text, not another field
      {"Cost", Text("'quoted"), {{"Cost", "'quoted"}}},
      {"Cost", Num(20), {{"Cost", "c.CF"}}},
      {"Cost", Empty(), {{"Cost", "Mr. X"}}},
      {"Foo", Empty()},
      {"a+b", Empty()},
  });
}

// A known scope without the field asked for reads as 0, an unknown scope as empty. Capitals matter
// here: "chassis.CF" has no scope, and "c.cf" misses the field CF. Economy holds 8.1f, which
// widened to a double would be about 8.10000038; the expected 8.1 shows that the reading does more
// than widen it.
TEST(GetVariable, QualifiedNames) {
  ReadCases({
      {"c.CF", Num(20)},
      {"Chassis.CF", Num(20)},
      {"chassis.CF", Empty()},
      {"c.cf", Num(0)},
      {"c.ChassisName", Text("'Sedan'")},
      {"c.EngineC", Num(0)},
      {"c.Book", Num(0)},
      {"e.EngineName", Text("'Gasoline'")},
      {"e.Economy", Num(8.1)},
      {"Global.nothing", Num(0)},
      {"l.nothing", Num(0)},
      {"m.ModName", Num(0)},
      {"x.y", Empty()},
      {"Mr. X", Empty()},
  });
}

// The stores keep the value itself and the conversion happens on reading: true becomes -1, empty
// becomes 0 and 1/3 is cut to fifteen digits.
TEST(GetVariable, StoredValuesReadAsOperands) {
  const struct {
    ScriptValue stored;
    ScriptValue read;
  } cases[] = {
      {Num(5), Num(5)},      {Num(1.0 / 3), Num(0.333333333333333)},
      {Bool(true), Num(-1)}, {Bool(false), Num(0)},
      {Empty(), Num(0)},     {Text("'V'"), Text("'V'")},
  };
  for (const auto& c : cases) {
    ScriptWorld world;
    world.state.GlobalStore.Add(c.stored, "x");
    world.state.LocalStore.Add(c.stored, "x");
    EXPECT_EQ(GetVariable(world.context, "Global.x"), c.read);
    EXPECT_EQ(GetVariable(world.context, "Local.x"), c.read);
  }
}

// Passing through fifteen digits removes rounding noise: 0.1 + 0.2 is 0.30000000000000004 as a
// double and reads as 0.3. The price is precision in long numbers: 1234567890123456 has sixteen
// digits and loses its last.
TEST(GetVariable, ComputedValuesPassThroughTheTextFormOfNumbers) {
  const struct {
    ScriptValue computed;
    ScriptValue read;
  } cases[] = {
      {Empty(), Num(0)},
      {Bool(true), Num(-1)},
      {Bool(false), Num(0)},
      {Num(1.0 / 3), Num(0.333333333333333)},
      {Num(0.1 + 0.2), Num(0.3)},
      {Num(-0.0), Num(0)},
      {Num(123456789012345), Num(123456789012345)},
      {Num(1234567890123456), Num(1.23456789012346e15)},
      {Num(1e300), Num(1e300)},
      {Text("'x'"), Text("'x'")},
  };
  for (const auto& c : cases) {
    ScriptWorld world;
    EXPECT_EQ(ReadComputed(world.context, (c.computed)), c.read);
  }
}

// With the comma as separator, computed numbers are expected back with all their digits, unlike in
// the test above.
TEST(GetVariable, CommaSeparatedNumbersKeepTheirPrecision) {
  // Has to be a named object: a temporary would put the point back at the end of this line.
  const CommaSeparator comma;
  ScriptWorld world;
  EXPECT_EQ(ReadComputed(world.context, (Num(1.0 / 3))), Num(1.0 / 3));
  EXPECT_EQ(ReadComputed(world.context, (Num(1234567890123456))), Num(1234567890123456));
  EXPECT_EQ(ReadComputed(world.context, (Num(1e15))), Num(1e15));
  EXPECT_EQ(GetVariable(world.context, "0,5"), Num(0.5));
  EXPECT_EQ(GetVariable(world.context, "1.5"), Num(1.5));
  EXPECT_EQ(GetVariable(world.context, "1,5x"), Empty());
}

// The index counts from 1 and is rounded, so 1.6 picks the second of the two modifications. 0 and
// 3 lie outside the list, and 1e12 would not even fit a 32-bit int; they all read as 0. A text or
// a boolean is not accepted as an index.
TEST(GetVariable, ChosenModificationAtTheStoredIndex) {
  const struct {
    ScriptValue index;
    ScriptValue name;
  } cases[] = {
      {Num(1), Text("'Armour Plating'")},
      {Num(2), Text("'Turbo'")},
      {Num(1.6), Text("'Turbo'")},
      {Num(0), Num(0)},
      {Num(3), Num(0)},
      {Num(1e12), Num(0)},
      {Text("'1'"), Num(0)},
      {Bool(true), Num(0)},
  };
  for (const auto& c : cases) {
    ScriptWorld world;
    world.state.GlobalStore.Add(c.index, "modindex");
    EXPECT_EQ(GetVariable(world.context, "Mods.ModName"), c.name);
    EXPECT_EQ(GetVariable(world.context, "m.ModName"), c.name);
  }
}

// The records are removed after the context was built, and the context must notice: a stale one
// would still read 20 from the sedan.
TEST(GetVariable, NoCurrentRecordsReadAsZero) {
  ScriptWorld world;
  world.chassis = nullptr;
  world.engine = nullptr;
  EXPECT_EQ(GetVariable(world.context, "c.CF"), Num(0));
  EXPECT_EQ(GetVariable(world.context, "e.Speed"), Num(0));
}

// Values are stored unconverted, so a boolean stays a boolean. Only the first point separates
// scope and key, which makes "l.a.b" the local "a.b".
TEST(SetVariable, GlobalAndLocalStoresKeepValuesAsGivenUnderKeysAsWritten) {
  ScriptWorld world;
  SetVariable(world.context, "Global.t", Text("'V'"));
  SetVariable(world.context, "g.Count", Num(1));
  SetVariable(world.context, "g.count", Num(2));
  SetVariable(world.context, "Local.x", Bool(true));
  SetVariable(world.context, "l.a.b", Num(3));
  EXPECT_EQ(*world.state.GlobalStore.Find("t"), Text("'V'"));
  // "Count" and "count" share one entry, since the lookup ignores capitals; with "t" that makes
  // two.
  EXPECT_EQ(world.state.GlobalStore.Count(), 2);
  // The second assignment also replaced the spelling of the key.
  EXPECT_EQ(world.state.GlobalStore.KeyAt(2), "count");
  EXPECT_EQ(*world.state.GlobalStore.Find("COUNT"), Num(2));
  EXPECT_EQ(*world.state.LocalStore.Find("x"), Bool(true));
  EXPECT_EQ(*world.state.LocalStore.Find("a.b"), Num(3));
}

// A text goes into a record with its quotes. 2.5 arrives in Handling as 2, and a value that the
// field cannot take, like a text for CF, leaves the old one in place.
TEST(SetVariable, RecordFieldsTakeTheValueUnchangedOrKeepTheirOwn) {
  ScriptWorld world;
  // Kept before the first write, because writing makes world.chassis and world.engine point to
  // edited copies.
  const ChassisPtr loaded_chassis = world.chassis;
  const EnginePtr loaded_engine = world.engine;
  SetVariable(world.context, "c.TOL", Text("'V'"));
  SetVariable(world.context, "Chassis.Handling", Num(2.5));
  SetVariable(world.context, "c.CF", Text("'many'"));
  SetVariable(world.context, "c.EngineC", Num(1));
  SetVariable(world.context, "e.Load", Num(100000));
  SetVariable(world.context, "Engine.Speed", Num(1e6));
  EXPECT_EQ(world.chassis->TOL, "'V'");
  EXPECT_EQ(world.chassis->Handling, 2);
  EXPECT_EQ(world.chassis->CF, 20);
  EXPECT_EQ(world.chassis->EngineC.Count(), 0);
  EXPECT_EQ(world.engine->Load, 100000);
  EXPECT_EQ(world.engine->Speed, 0);
  // The loaded records stay as their book has them; the edits hold what was written.
  EXPECT_EQ(loaded_chassis->TOL, "N");
  EXPECT_EQ(loaded_engine->Load, 0);
  EXPECT_EQ(world.edits.Chassis().Current(loaded_chassis), world.chassis);
  EXPECT_EQ(world.edits.Engines().Current(loaded_engine), world.engine);
}

// The level comes from the edits and not from the record, which still says 0 after the design has
// set 4.
TEST(GetVariable, AChosenModificationsLevelIsTheOneTheDesignUsesItAt) {
  ScriptWorld world;
  world.state.GlobalStore.Add(Num(2), "modindex");
  EXPECT_EQ(GetVariable(world.context, "m.Level"), Num(0));
  world.edits.SetLevel(world.mods.At(2), 4);
  EXPECT_EQ(GetVariable(world.context, "m.Level"), Num(4));
  EXPECT_EQ(GetVariable(world.context, "Mods.level"), Num(4));
  EXPECT_EQ(world.mods.At(2)->Level, 0);  // the book's level stays on the record
}

TEST(SetVariable, TargetsThatAreNotThereChangeNothing) {
  ScriptWorld world;
  // A valid index makes sure that Mods.Level is refused as a target and not just for want of a
  // chosen modification.
  world.state.GlobalStore.Add(Num(1), "modindex");
  world.chassis = nullptr;
  SetVariable(world.context, "c.CF", Num(5));
  SetVariable(world.context, "Mods.Level", Num(5));
  SetVariable(world.context, "chassis.CF", Num(5));
  SetVariable(world.context, "Nothing", Num(5));
  EXPECT_EQ(world.mods.At(1)->Level, 0);
  // Still only "modindex": assigning to the unknown name "Nothing" does not create a variable.
  EXPECT_EQ(world.state.GlobalStore.Count(), 1);
  EXPECT_TRUE(world.dialogs.messages.empty());
}

// A field takes a text without its quotes, so 5 and '5' both show "5" and the second assignment
// finds nothing to change.
TEST(SetVariable, FieldAssignmentRaisesTheHandlerOnce) {
  ScriptWorld world;
  int raised = 0;
  world.window.Get("Cost").on_change = [&] { ++raised; };
  SetVariable(world.context, "Cost", Num(5));
  SetVariable(world.context, "Cost", Text("'5'"));  // the same text: no change
  EXPECT_EQ(world.Shows("Cost"), "5");
  EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace velk::test

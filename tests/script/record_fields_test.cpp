// The records' fields by name, as scripts read and assign them.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/records.h"
#include "script_world.h"

namespace velk::test {
namespace {

// Checks how records hand their fields to scripts by name and take values back. Three builders
// supply a filled chassis, engine and modification, and the tests read them through value() and
// write them through SetValue(). Reading wraps texts in single quotes and gives the empty value
// for a name outside the record's table. Writing converts to the field's type, throws
// ConversionError when that is impossible, and ignores unknown names. Tests that write build their
// own records, so no change reaches another test.
ChassisClass Sedan() {
  ChassisClass chassis;
  chassis.ChassisType = 17;
  chassis.ChassisName = "Sedan";
  chassis.Handling = 4;
  chassis.OffRoad = 8;
  chassis.Body = 2;
  chassis.Armour = 1;
  chassis.CF = 6;
  chassis.CFMax = 30;
  chassis.Autonav = 3;
  chassis.Pilot = -1;
  chassis.Sensor = 5;
  chassis.Seating = "2b + 2b";
  chassis.Entry = "2 + 1t";
  chassis.SetupTime = 9;
  chassis.TOL = "N";
  // The quote inside the text shows that reading adds only the outer pair: it comes back as
  // 'Driver's cab', with the inner quote neither doubled nor escaped.
  chassis.Other = "Driver's cab";
  chassis.Cost = 50;
  chassis.Book = "Core";
  return chassis;
}

EngineClass Gasoline() {
  EngineClass engine;
  engine.EngineName = "Gasoline";
  engine.Speed = 100;
  engine.SpeedMax = 160;
  engine.Accel = 8;
  engine.AccelMax = 14;
  engine.Load = 60;
  // Does not fit in 16 bits, so reading it back intact shows that this field is wider than
  // Handling, which stops at 32767.
  engine.LoadMax = 300000;
  engine.Sig = 2;
  // Widened directly to a double, this float would be about 8.1000004, but scripts are expected to
  // see 8.1. Markup in the modification makes the same check with 1.1.
  engine.Economy = 8.1f;
  engine.EconomyMax = 14;
  engine.Fuel = 60;
  engine.Cost = 25;
  engine.Book = "Core";
  return engine;
}

ModClass Turbo() {
  ModClass mod;
  mod.ModType = 2;
  mod.ModName = "Turbo";
  mod.Priority = 3;
  mod.Markup = 1.1f;
  mod.Level = 4;
  mod.Label = "Boost";
  // The members are spelled limit and expr, but scripts reach them as Limit and Expr; the
  // lower-case names read as empty.
  mod.limit = "Accel < AccelMax + 1";
  mod.expr = "Accel = Accel + Level";
  mod.Book = "Engines";
  return mod;
}

struct FieldCase {
  const char* name;
  ScriptValue value;
};

TEST(RecordFields, ChassisReadsEveryNameOfItsTable) {
  const ChassisClass chassis = Sedan();
  const FieldCase cases[] = {
      {"ChassisType", Num(17)},
      {"ChassisName", Text("'Sedan'")},
      {"Handling", Num(4)},
      {"OffRoad", Num(8)},
      {"Body", Num(2)},
      {"Armour", Num(1)},
      {"CF", Num(6)},
      {"CFMax", Num(30)},
      {"Autonav", Num(3)},
      {"Pilot", Num(-1)},
      {"Sensor", Num(5)},
      {"Seating", Text("'2b + 2b'")},
      {"Entry", Text("'2 + 1t'")},
      {"SetupTime", Num(9)},
      {"TOL", Text("'N'")},
      {"Other", Text("'Driver's cab'")},
      {"Cost", Num(50)},
      // Names compare with regard to case; the engine list and the book are not reachable.
      {"cost", Empty()},
      {"EngineC", Empty()},
      {"Book", Empty()},
      {"", Empty()},
  };
  for (const FieldCase& c : cases) EXPECT_EQ(chassis.value(c.name), c.value) << c.name;
}

TEST(RecordFields, EngineReadsEveryNameOfItsTable) {
  const EngineClass engine = Gasoline();
  const FieldCase cases[] = {
      {"EngineName", Text("'Gasoline'")},
      {"Speed", Num(100)},
      {"SpeedMax", Num(160)},
      {"Accel", Num(8)},
      {"AccelMax", Num(14)},
      {"Load", Num(60)},
      {"LoadMax", Num(300000)},
      {"Sig", Num(2)},
      {"Economy", Num(8.1)},
      {"EconomyMax", Num(14)},
      {"Fuel", Num(60)},
      {"Cost", Num(25)},
      {"Book", Empty()},
      {"speed", Empty()},
  };
  for (const FieldCase& c : cases) EXPECT_EQ(engine.value(c.name), c.value) << c.name;
}

// Unlike the chassis and the engine, a modification does let scripts read its Book.
TEST(RecordFields, ModificationReadsEveryNameOfItsTable) {
  const ModClass mod = Turbo();
  const FieldCase cases[] = {
      {"ModType", Num(2)},
      {"ModName", Text("'Turbo'")},
      {"Priority", Num(3)},
      {"Markup", Num(1.1)},
      {"Level", Num(4)},
      {"Label", Text("'Boost'")},
      {"Limit", Text("'Accel < AccelMax + 1'")},
      {"Expr", Text("'Accel = Accel + Level'")},
      {"Book", Text("'Engines'")},
      {"limit", Empty()},
      {"expr", Empty()},
  };
  for (const FieldCase& c : cases) EXPECT_EQ(mod.value(c.name), c.value) << c.name;
}

// Numbers written to an integer field round to the nearest whole number, halves going to the even
// one: 2.5 becomes 2, 3.5 becomes 4 and -2.5 becomes -2. The values 32767 and -32768 are the ends
// of the 16-bit range and are still accepted. True is stored as -1, and the empty value as 0 or as
// the empty text, depending on the field.
TEST(RecordFields, AssignmentConvertsToTheFieldsType) {
  const struct {
    const char* name;
    ScriptValue assigned;
    ScriptValue read_back;
  } cases[] = {
      {"Handling", Num(2.5), Num(2)},
      {"Handling", Num(3.5), Num(4)},
      {"Handling", Num(-2.5), Num(-2)},
      {"Handling", Num(32767), Num(32767)},
      {"Handling", Num(-32768), Num(-32768)},
      {"Handling", Text("12"), Num(12)},
      {"Handling", Empty(), Num(0)},
      {"Handling", Bool(true), Num(-1)},
      {"TOL", Text("'V'"), Text("''V''")},  // the quotes arrive with the text
      {"TOL", Num(0.5), Text("'0.5'")},
      {"TOL", Empty(), Text("''")},
      {"ChassisName", Text("Van"), Text("'Van'")},
  };
  for (const auto& c : cases) {
    // A fresh record for each row keeps one assignment from hiding the result of the next.
    ChassisClass chassis = Sedan();
    chassis.SetValue(c.name, c.assigned);
    EXPECT_EQ(chassis.value(c.name), c.read_back) << c.name;
  }
}

TEST(RecordFields, EngineAssignmentKeepsWiderTypes) {
  EngineClass engine = Gasoline();
  engine.SetValue("Load", Num(100000));
  // Rounding to even holds for the wider integers too, hence 2. The 9.25 below is exact in a
  // float, so it can be compared directly.
  engine.SetValue("LoadMax", Num(2.5));
  engine.SetValue("Economy", Num(9.25));
  engine.SetValue("EconomyMax", Text("1e30"));
  EXPECT_EQ(engine.Load, 100000);
  EXPECT_EQ(engine.LoadMax, 2);
  EXPECT_EQ(engine.Economy, 9.25f);
  EXPECT_EQ(engine.EconomyMax, 1e30f);
}

// A refused value must not leave a half-done write. Text("'12'") is refused because its quotes
// belong to the text, whereas a plain 12 is accepted as a number. "3x" is refused as well,
// although an expression such as "3x + 1" reads it as 3.
TEST(RecordFields, RefusedValuesLeaveTheFieldAsItWas) {
  const struct {
    const char* name;
    ScriptValue assigned;
  } cases[] = {
      {"Handling", Num(32767.5)},  // rounds to the even 32768
      {"Handling", Num(-32769)},  {"Handling", Num(100000)}, {"Handling", Text("'12'")},
      {"Handling", Text("many")}, {"Cost", Text("3x")},
  };
  for (const auto& c : cases) {
    ChassisClass chassis = Sedan();
    const ScriptValue before = chassis.value(c.name);
    EXPECT_THROW(chassis.SetValue(c.name, c.assigned), ConversionError) << c.name;
    EXPECT_EQ(chassis.value(c.name), before) << c.name;
  }
  EngineClass engine = Gasoline();
  // 3e9 lies above 2147483647, the top of a signed 32-bit integer, and 1e39 lies above the largest
  // float, about 3.4e38.
  EXPECT_THROW(engine.SetValue("Load", Num(3e9)), ConversionError);
  EXPECT_THROW(engine.SetValue("Economy", Num(1e39)), ConversionError);
  EXPECT_EQ(engine.Load, 60);
  EXPECT_EQ(engine.Economy, 8.1f);
}

TEST(RecordFields, NamesOutsideTheTableChangeNothingAndReportNothing) {
  ChassisClass chassis = Sedan();
  // Gives the engine list one entry, so that a write that emptied or replaced it would show in the
  // count below.
  chassis.EngineC.Add(std::make_shared<EngineClass>(Gasoline()), "Gasoline");
  for (const char* name : {"EngineC", "Book", "cost", "Nothing"}) {
    // The text 'x' is no number, so if "cost" were matched to Cost without regard to case, the
    // conversion would throw here.
    EXPECT_NO_THROW(chassis.SetValue(name, Text("'x'"))) << name;
  }
  EXPECT_EQ(chassis.EngineC.Count(), 1);
  EXPECT_EQ(chassis.Book, "Core");
  EXPECT_EQ(chassis.Cost, 50);
  EngineClass engine = Gasoline();
  EXPECT_NO_THROW(engine.SetValue("Book", Num(1)));
  EXPECT_EQ(engine.Book, "Core");
}

TEST(RecordFields, CommaSeparatorReadsTextsAndWritesNumbersByTheLocale) {
  const CommaSeparator comma;
  ChassisClass chassis = Sedan();
  // With the comma as decimal separator this is 2.5, which rounds to the even 2. Read as a
  // grouping mark, the comma would make it 25.
  chassis.SetValue("Handling", Text("2,5"));
  chassis.SetValue("TOL", Num(0.5));
  EXPECT_EQ(chassis.Handling, 2);
  EXPECT_EQ(chassis.TOL, "0,5");
  EngineClass engine = Gasoline();
  EXPECT_EQ(engine.value("Economy"), Num(8.1));
}

}  // namespace
}  // namespace velk::test

/*
 * Pins the exact text that ChassisSummary and EngineSummary build from a catalogue record. Buggy()
 * supplies a complete chassis, which one test prints in full and then alters field by field to
 * switch the optional parts in or out, so a change to its values must be matched in the expected
 * strings.
 */
#include "workspace/record_summary.h"

#include <gtest/gtest.h>

#include "text/number_text.h"

namespace velk::test {
namespace {

ChassisClass Buggy() {
  ChassisClass chassis;
  chassis.ChassisName = "Buggy";
  chassis.Book = "Shop";
  chassis.Handling = 3;
  chassis.OffRoad = 4;
  chassis.Body = 2;
  chassis.Armour = 1;
  chassis.CF = 10;
  chassis.CFMax = 20;
  chassis.Autonav = 1;
  // A pilot of -1 means no drone here: the summary then leaves out the autonav and pilot ratings,
  // although Autonav is set.
  chassis.Pilot = -1;
  chassis.Sensor = 1;
  chassis.Seating = "driver + 1";
  chassis.Entry = "two doors";
  chassis.SetupTime = 1;
  chassis.TOL = "N";
  chassis.Cost = 40;
  return chassis;
}

// A decimal number as the window writes it under the run's separator.
std::string Decimal(const char* whole, const char* fraction) {
  return std::string(whole) + DecimalSeparator() + fraction;
}

TEST(RecordSummaryTest, AChassisNamesItsValuesTextsAndRemarks) {
  ChassisClass chassis = Buggy();
  EXPECT_EQ(ChassisSummary(chassis),
            "Buggy (book Shop)\n"
            "Handling 3, off-road 4; body 2, armour 1; CF 10 of 20\n"
            "Seating driver + 1; entry two doors; profile N\n"
            "Setup time 1; sensor 1; cost 40");
  // A drone has its autonav and pilot ratings; remarks come last.
  chassis.Pilot = 2;
  chassis.Other = "Needs a landing pad";
  const std::string drone = ChassisSummary(chassis);
  EXPECT_NE(drone.find("; autonav 1, pilot 2; cost 40"), std::string::npos) << drone;
  // The text after the last line break is compared whole, so anything written after the remarks
  // would fail.
  EXPECT_EQ(drone.substr(drone.rfind('\n') + 1), "Remarks: Needs a landing pad");
  chassis.Book.clear();
  // Five letters and the line break: without a book, the brackets and the space before them go
  // too.
  EXPECT_EQ(ChassisSummary(chassis).substr(0, 6), "Buggy\n");
}

TEST(RecordSummaryTest, AnEngineNamesItsValuesAgainstTheirMaxima) {
  EngineClass engine;
  engine.EngineName = "Electric";
  engine.Book = "Shop";
  engine.Speed = 100;
  engine.SpeedMax = 120;
  engine.Accel = 8;
  engine.AccelMax = 10;
  engine.Load = 50;
  engine.LoadMax = 100;
  engine.Sig = 2;
  // The one value with a fraction, so its expected text goes through Decimal to hold under either
  // separator.
  engine.Economy = 8.5F;
  engine.EconomyMax = 10;
  engine.Fuel = 40;
  engine.Cost = 10;
  EXPECT_EQ(EngineSummary(engine),
            "Electric (book Shop)\n"
            "Speed 100 of 120; acceleration 8 of 10; load 50 of 100\n"
            "Economy " +
                Decimal("8", "5") + " of 10 km; fuel 40; signature 2; cost 10");
}

}  // namespace
}  // namespace velk::test

/*
 * Turns one chassis or engine record into a block of text: a heading line, then lines of values
 * joined by line feeds, with no line feed after the last. Both builders read nothing but the
 * record handed to them and keep no state, so a text shows the record as it stood at the call and
 * must be built again after an edit.
 */
#include "workspace/record_summary.h"

#include "text/number_text.h"

namespace velk {
namespace {

// An empty book leaves the name alone: "Buggy" stays "Buggy", while the book "Shop" makes it
// "Buggy (book Shop)".
std::string Heading(const std::string& name, const std::string& book) {
  return book.empty() ? name : name + " (book " + book + ")";
}

// "8 of 10": a value and the most it can become.
std::string OutOf(double value, double most) { return FormatNumber(value) + " of " + FormatNumber(most); }

}  // namespace

std::string ChassisSummary(const ChassisClass& chassis) {
  std::string text = Heading(chassis.ChassisName, chassis.Book);
  text += "\nHandling " + std::to_string(chassis.Handling) + ", off-road " + std::to_string(chassis.OffRoad) +
          "; body " + std::to_string(chassis.Body) + ", armour " + std::to_string(chassis.Armour) + "; CF " +
          OutOf(chassis.CF, chassis.CFMax);
  text += "\nSeating " + chassis.Seating + "; entry " + chassis.Entry + "; profile " + chassis.TOL;
  text += "\nSetup time " + std::to_string(chassis.SetupTime) + "; sensor " + std::to_string(chassis.Sensor);
  // A chassis with a pilot rating is a drone; a crewed one has none (-1).
  if (chassis.Pilot != -1) {
    text += "; autonav " + std::to_string(chassis.Autonav) + ", pilot " + std::to_string(chassis.Pilot);
  }
  text += "; cost " + std::to_string(chassis.Cost);
  // The label is added together with its line feed, so a chassis without remarks does not end in a
  // bare "Remarks:" line.
  if (!chassis.Other.empty()) text += "\nRemarks: " + chassis.Other;
  return text;
}

std::string EngineSummary(const EngineClass& engine) {
  std::string text = Heading(engine.EngineName, engine.Book);
  text += "\nSpeed " + OutOf(engine.Speed, engine.SpeedMax) + "; acceleration " +
          OutOf(engine.Accel, engine.AccelMax) + "; load " + OutOf(engine.Load, engine.LoadMax);
  text += "\nEconomy " + FormatSingle(engine.Economy) + " of " + FormatSingle(engine.EconomyMax) +
          " km; fuel " + std::to_string(engine.Fuel) + "; signature " + std::to_string(engine.Sig) +
          "; cost " + std::to_string(engine.Cost);
  return text;
}

}  // namespace velk

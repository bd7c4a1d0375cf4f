// velk-cli list: the catalogue as the loader reads it, one record a line.
#include <iostream>
#include <sstream>

#include "catalogue/catalogue.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "text/number_text.h"
#include "workspace/user_dialogs.h"

namespace velk::cli {
namespace {

// One tab-separated line; texts escaped so that each record stays on its line.
class Line {
 public:
  // The kind opens the row and the destructor ends it. A Line used as a temporary therefore writes
  // its newline at the end of the whole statement, after the last field.
  explicit Line(std::ostream& out, std::string_view kind) : out_(out) { out_ << kind; }
  ~Line() { out_ << '\n'; }
  // The tab comes before each field, so an empty text still keeps its column and the later ones do
  // not shift.
  Line& operator<<(const std::string& text) {
    out_ << '\t' << EscapeText(text);
    return *this;
  }
  Line& operator<<(int number) {
    out_ << '\t' << number;
    return *this;
  }
  Line& operator<<(float number) {
    out_ << '\t' << FormatSingle(number);
    return *this;
  }

 private:
  std::ostream& out_;
};

// A chassis row is followed at once by a row for each of its engines. Fields carry no names, so
// their order here is the output format: moving one shifts the columns for whoever reads them.
void PrintChassis(std::ostream& out, const ChassisClass& c) {
  Line(out, "chassis") << c.Book << c.ChassisType << c.ChassisName << c.Handling << c.OffRoad << c.Body
                       << c.Armour << c.CF << c.CFMax << c.Autonav << c.Pilot << c.Sensor << c.Seating
                       << c.Entry << c.SetupTime << c.TOL << c.Other << c.Cost;
  for (const auto& entry : c.EngineC) {
    const EngineClass& e = *entry.item;
    // The chassis name stands in the third column, after the engine's own book, so that an engine
    // row can be matched to its chassis without the row above it.
    Line(out, "engine") << e.Book << c.ChassisName << e.EngineName << e.Speed << e.SpeedMax << e.Accel
                        << e.AccelMax << e.Load << e.LoadMax << e.Sig << e.Economy << e.EconomyMax << e.Fuel
                        << e.Cost;
  }
}

void PrintMod(std::ostream& out, const ModClass& m) {
  Line(out, "mod") << m.Book << m.ModType << m.ModName << m.Priority << m.Markup << m.Level << m.Label
                   << m.limit << m.expr;
}

}  // namespace

int ListCommand(const Args& args, std::ostream& out, std::ostream& err) {
  auto command_line = ParseCommandLine(args, {"--folder"}, err);
  if (!command_line || !command_line->positional.empty()) return kExitUsage;

  Catalogue catalogue;
  // The catalogue is printed as far as it was read, and the status tells of the failures.
  bool reported = false;
  // This may already set reported, when a problem came up in choosing the folder; the listing
  // still goes on.
  catalogue.ProgramFolder = ProgramFolder(*command_line, err, reported);
  // Checked before loading, so that a missing or unreachable folder ends the command with a
  // message instead of an empty listing.
  if (!CheckProgramFolder(catalogue.ProgramFolder, err)) return kExitProblems;
  // The callback holds err and reported by reference, and both outlive the loader, a temporary
  // that is gone when this statement ends. It only notes the problem and returns.
  CatalogueLoader(catalogue, [&](const std::string& text) {
    err << EscapeText(text) << '\n';
    reported = true;
  }).LoadCatalogue(kMasterBook);

  for (const auto& book : catalogue.BooksInUse) Line(out, "book-in-use") << book.item;
  for (const auto& book : catalogue.BooksUnused) Line(out, "book-unused") << book.item;
  for (const auto& chassis : catalogue.ChassisCatalogue) PrintChassis(out, *chassis.item);
  for (const auto& mod : catalogue.ModCatalogue) PrintMod(out, *mod.item);
  return reported ? kExitProblems : kExitOk;
}

}  // namespace velk::cli

/*
 * Checks what a BreakdownRecorder holds while a design changes, and the texts made from it. A test
 * writes a catalogue, attaches the recorder to a new window before start-up, then adds
 * modifications and sets check boxes through the window's model. The recorder then has a base and
 * a chain of steps for each followed field, which the tests compare directly or through tooltips,
 * contributions, the cost breakdown and previews. One recorder and one dialog log serve the whole
 * test, so a table can start a fresh window for each case and read the results in the same place.
 */
#include "workspace/breakdown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>

#include "support/run_separator.h"
#include "text/number_text.h"
#include "workspace/preview_session.h"
#include "workspace/value_fields.h"
#include "workspace_fixture.h"

namespace velk::test {
namespace {

// StartRecording has to come first in a test, since AddMod, Check and Value all act on the window
// it creates. Expected texts are written with "." and passed through Local when they hold
// decimals, so they follow the decimal separator in use.
class BreakdownTest : public WorkspaceTest {
 protected:
  // Starts the window with the recorder attached, as the programs attach it.
  void StartRecording(const std::string& master_lines) {
    // The order matters: the catalogue must be in the folder before the window starts up, and the
    // recorder must be attached before StartUp so that it is already there for the first
    // calculation. A further call in the same test writes the catalogue anew and replaces the
    // window, but keeps the recorder.
    folder.Write("Velk.dat", master_lines);
    window = std::make_unique<DesignEditor>(dialogs, folder.Path());
    window->RecordBreakdown(&recorder);
    window->StartUp();
  }
  void Check(std::string_view box) { Model().SetCheck(Field(box), 1); }

  // The steps as "SOURCE BEFORE>AFTER", separated by " | ".
  std::string Steps(std::string_view field) {
    const FieldBreakdown* found = recorder.Find(field);
    // A field that is not followed must differ from one that is followed but has no steps, which
    // gives an empty text. An expectation of "" therefore still proves that the recorder knows the
    // field.
    if (!found) return "not followed";
    std::string text;
    for (std::size_t i = 0; i < found->steps.size(); ++i) {
      if (!text.empty()) text += " | ";
      // A step that takes LoadUsed from 0 to 60 for the modification Ring reads "mod:Ring 0>60".
      // The next step starts from the value this one ended on, as in "mod:Grille 60>90".
      text += recorder.SourceText(found->steps[i]) + " " + std::string(found->Before(i)) + ">" +
              std::string(found->After(i));
    }
    return text;
  }

  // Every followed field's steps chain from its base to the text the window shows, and
  // every step changes the value.
  void ExpectChainsEndAtTheShownValues() {
    for (const FieldBreakdown& field : recorder.Fields()) {
      SCOPED_TRACE(std::string(field.field));
      // Both sides are texts, so the recorded end must match the window to the last digit and in
      // its decimal separator, not just in value.
      EXPECT_EQ(field.Last(), Value(field.field));
      for (std::size_t i = 0; i < field.steps.size(); ++i) EXPECT_NE(field.Before(i), field.After(i));
    }
  }

  BreakdownRecorder recorder;
};

// A crewed chassis of type 1 (markup 1) or 4 (markup 2.5), or a drone of either: Cost 40
// plus the engine's 10.
std::string Vehicle(int type, bool drone) {
  // The last argument tells the two apart: -1 gives a crewed chassis, while 0 already makes it a
  // drone.
  return ChassisLine("Cart", type, drone ? 0 : -1) + EngineLine("Cart", "Petrol");
}

// Only the fields named in the steps map are compared step by step. An empty map, as in the last
// case, leaves just the chain check over all followed fields.
struct DesignCase {
  const char* name;
  std::string catalogue;
  std::vector<const char*> added;    // modifications, in this order
  std::vector<const char*> checked;  // then check boxes
  // FIELD -> its steps, with "." for the decimal separator.
  std::map<std::string, std::string> steps;
};

TEST_F(BreakdownTest, EachFieldsStepsChainFromItsBaseToTheShownValue) {
  // Every case but none of its own gets this list, and only the names it adds take effect.
  // ModLine's number is the priority, and lower ones run first: Supply at 1 sets g.plates to 3
  // before Plates at 2 adds it, so Armour goes 1>4 even though Plates was added first.
  const std::string mods =
      ModLine("Ring", 1, "LoadUsed = LoadUsed + 60;Cost = Cost + 25") + ModLine("Grille", 1, "LoadUsed = LoadUsed + 30") +
      ModLine("Swivel", 1, "Cost = Cost + 10", "Level < 5", "Level", "4") +
      ModLine("Military", 1, "Military = 1") + ModLine("Security", 1, "Security = 1") +
      ModLine("Plates", 2, "Armour = Armour + g.plates") + ModLine("Supply", 1, "g.plates = 3") +
      ModLine("Fast", 1, "Speed = Speed + 50") + ModLine("Half", 1, "Speed = Speed + 0.6;Cost = Cost + 0.4") +
      ModLine("Remote", 1, "Drone = 1");
  // The order of the markup steps is part of what is tested. Specialized adds 0.25 before the
  // drone tenth and Luxury multiplies after it: 1 + 0.25 = 1.25, then 0.125, then × 1.5 = 0.1875.
  // Ambulance and Unusual also add, 1 + 1 + 0.2 = 2.2, before Restricted doubles that to 4.4.
  // Rounding and strict values are steps of their own, so Half's 100.6 and the shown 101 both stay
  // visible. CostY has no steps at all, since its base is already the finished figure.
  const DesignCase cases[] = {
      {"two loads", Vehicle(1, false) + mods, {"Ring", "Grille"}, {},
       {{"LoadUsed", "mod:Ring 0>60 | mod:Grille 60>90"},
        {"LoadLeft", "left 50>-40"},
        {"Cost", "mod:Ring 50>75"},
        {"Markup", ""},
        {"CostY", ""}}},
      {"a markup factor", Vehicle(1, false) + mods, {"Swivel"}, {},
       {{"Markup", "mod:Swivel 1>4"}, {"Cost", "mod:Swivel 50>60"}}},
      {"the kind and the drone tenth", Vehicle(4, true) + mods, {"Ring"}, {},
       {{"Markup", "kind:hovercraft 1>2.5 | drone 2.5>0.25"}}},
      {"multipliers around the drone tenth", Vehicle(1, true) + mods, {"Ring"}, {"M_NCVC", "M_LuxuryC"},
       {{"Markup", "multiplier:Specialized 1>1.25 | drone 1.25>0.125 | multiplier:Luxury 0.125>0.1875"}}},
      {"ambulance, unusual and restricted", Vehicle(1, false) + mods,
       {"Ring"}, {"M_AmbulanceC", "M_UnusualC", "M_SpecialC"},
       {{"Markup", "multiplier:Ambulance 1>2 | multiplier:Unusual 2>2.2 | multiplier:Restricted 2.2>4.4"}}},
      {"a military vehicle", Vehicle(1, false) + mods, {"Military"}, {}, {{"Markup", "military:Military 1>4"}}},
      {"a security vehicle", Vehicle(4, false) + mods, {"Security"}, {},
       {{"Markup", "kind:hovercraft 1>2.5 | security:Security 2.5>6.25"}}},
      {"a global handed on by priority", Vehicle(1, false) + mods, {"Plates", "Supply"}, {},
       {{"Armour", "mod:Plates 1>4"}}},
      {"the rounding", Vehicle(1, false) + mods, {"Half"}, {},
       {{"Speed", "mod:Half 100>100.6 | round 100.6>101"}, {"Cost", "mod:Half 50>50.4 | round 50.4>50"}}},
      {"strict values", Vehicle(1, false) + mods, {"Fast"}, {"Snap"},
       {{"Speed", "mod:Fast 100>150 | strict 150>120"}}},
      {"a modification that makes a drone", Vehicle(1, false) + mods, {"Remote", "Ring"}, {}, {}},
  };
  for (const DesignCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartRecording(c.catalogue);
    for (const char* mod : c.added) AddMod(mod);
    for (const char* box : c.checked) Check(box);
    // A message here means the window objected to something in the setup, so the steps would not
    // be worth comparing. The text after << is evaluated only on failure, which keeps front() from
    // being called on an empty list.
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
    ExpectChainsEndAtTheShownValues();
    for (const auto& [field, steps] : c.steps) EXPECT_EQ(Steps(field), Local(steps)) << field;
  }
}

// Bases must stay free of what comes later: Ring adds 60 load and 25 cost, yet LoadUsed stays at 0
// and Cost at 50. Markup's base is 1 because the hovercraft's 2.5 is a step. CostY is the
// exception, with its base worked out from the final values: markup 2.5 × cost 75 × 100 = 18750.
TEST_F(BreakdownTest, TheBaseIsWhatTheChassisAndEngineGive) {
  StartRecording(Vehicle(4, false) + ModLine("Ring", 1, "LoadUsed = LoadUsed + 60;Cost = Cost + 25"));
  AddMod("Ring");
  const std::map<std::string, std::string> bases = {
      {"Body", "2"}, {"Load", "50"}, {"LoadUsed", "0"}, {"Cost", "50"}, {"Markup", "1"}, {"CostY", "18750"},
      {"CFLeft", "10"}, {"Economy", Local("8.5")}};
  for (const auto& [field, base] : bases) EXPECT_EQ(recorder.Find(field)->Base(), base) << field;
}

// Changing a check box must replace the recorded markup steps, neither appending to the old ones
// nor dropping those of the chassis kind and Swivel. Luxury multiplies, 10 × 1.5 = 15, while
// Ambulance adds 1 to give 11. Unchecking Luxury in between has to bring back exactly the shorter
// chain.
TEST_F(BreakdownTest, AMultiplierAloneRecordsTheCostStepsAgain) {
  StartRecording(Vehicle(4, false) + ModLine("Swivel", 1, "Cost = Cost + 10", "Level < 5", "Level", "4"));
  AddMod("Swivel");
  Check("M_LuxuryC");
  EXPECT_EQ(Steps("Markup"), Local("kind:hovercraft 1>2.5 | mod:Swivel 2.5>10 | multiplier:Luxury 10>15"));
  Model().SetCheck(Field("M_LuxuryC"), 0);
  EXPECT_EQ(Steps("Markup"), Local("kind:hovercraft 1>2.5 | mod:Swivel 2.5>10"));
  Check("M_AmbulanceC");
  EXPECT_EQ(Steps("Markup"), Local("kind:hovercraft 1>2.5 | mod:Swivel 2.5>10 | multiplier:Ambulance 10>11"));
  ExpectChainsEndAtTheShownValues();
}

// Where the modifications do not read each other's results, taking a modification's
// steps out of a field that only modifications change gives what the preview of
// removing it shows.
TEST_F(BreakdownTest, RemovingAModificationsStepsMatchesItsPreview) {
  // The amounts are plain additions that read no other modification's result, so they can be
  // subtracted in any order. LoadUsed ends at 60 + 5 + 30 = 95, and taking Ring's 60 out leaves
  // 35, which is what its preview has to show.
  StartRecording(Vehicle(1, false) + ModLine("Ring", 1, "LoadUsed = LoadUsed + 60;Cost = Cost + 25") +
                 ModLine("Grille", 2, "LoadUsed = LoadUsed + 30;CFUsed = CFUsed + 2") +
                 ModLine("Plating", 1, "Armour = Armour + 3;Cost = Cost + 4;LoadUsed = LoadUsed + 5"));
  for (const char* mod : {"Ring", "Grille", "Plating"}) AddMod(mod);
  const std::vector<Preview> previews = PreviewAll(*window);
  int compared = 0;
  for (const Preview& preview : previews) {
    // All three modifications of the catalogue were added, so each preview must be one of removal.
    // A preview of adding would have nothing to subtract and the comparison below would not fit
    // it.
    ASSERT_EQ(preview.verdict, Verdict::Chosen) << preview.mod;
    for (const FieldBreakdown& field : recorder.Fields()) {
      // Starting from whether there are steps leaves out fields that nothing changed. One step
      // from another source, such as the "left" step of LoadLeft, also rules a field out, because
      // removing a modification would then change that step as well.
      bool only_mods = !field.steps.empty();
      double without = *ParseNumber(field.Last());
      for (std::size_t i = 0; i < field.steps.size(); ++i) {
        only_mods = only_mods && field.steps[i].source == StepSource::Mod;
        if (recorder.ModOf(field.steps[i]) == preview.mod) {
          // Subtracting the difference of each step, rather than reading one Before value, works
          // wherever the modification stands in the chain and however many steps it has.
          without -= *ParseNumber(field.After(i)) - *ParseNumber(field.Before(i));
        }
      }
      if (!only_mods) continue;
      SCOPED_TRACE(preview.mod + " " + std::string(field.field));
      // A preview lists only changes, so a field it does not name is expected to keep its current
      // text. Ring never touches Armour, for example, so Armour has to stay at 1 + 3 = 4.
      std::string previewed(field.Last());
      for (const FieldChange& change : preview.changes) {
        if (change.field == field.field) previewed = change.after;
      }
      EXPECT_EQ(previewed, FormatNumber(without));
      ++compared;
    }
  }
  // Without this count the test would pass with every field skipped by the filter above.
  EXPECT_EQ(compared, 3 * 4);  // Armour, CFUsed, LoadUsed and Cost for each
}

// Amounts are told as differences and the markup as factors, where 1 × 2.5 × 4 = 10. Strict Values
// counts as a change like the others: Speed reaches 100 + 50 = 150 and is taken back to 120, hence
// -30. Seating is a text that nothing changed here, so only its base is told.
TEST_F(BreakdownTest, TheTooltipTellsEachStepAsItsChange) {
  StartRecording(Vehicle(4, false) + ModLine("Armoured Turret Ring", 1, "LoadUsed = LoadUsed + 60") +
                 ModLine("Riot Grille", 2, "LoadUsed = LoadUsed + 30;Speed = Speed + 50") +
                 ModLine("Swivel", 1, "Cost = Cost + 10", "Level < 5", "Level", "4"));
  for (const char* mod : {"Armoured Turret Ring", "Riot Grille", "Swivel"}) AddMod(mod);
  Check("Snap");
  const struct {
    const char* field;
    std::string text;
  } cases[] = {
      {"LoadUsed", "Load used 90: 0 base, +60 Armoured Turret Ring, +30 Riot Grille"},
      {"LoadLeft", "Load left -40: 50 base, -90 used"},
      {"Speed", "Speed 120: 100 base, +50 Riot Grille, -30 Strict Values"},
      {"Markup", Local("Markup 10: 1 base; ×2.5 hovercraft chassis; ×4 Swivel")},
      {"Seating", "Seating driver + 1: driver + 1 base"},
  };
  for (const auto& c : cases) EXPECT_EQ(DescribeSteps(recorder, *recorder.Find(c.field)), c.text);
}

// A contribution holds only what the modification itself did. Half gets its +0.6 but not the
// rounding of 100.6 to 101, and Twice's 5 and 1 are summed to +6. Undone raises Armour and lowers
// it again, and Plain sets only l.x, yet both must still appear, with the text for no change.
// Bench replaces a text, which has no difference to show, so it gets an arrow.
TEST_F(BreakdownTest, EachModificationsContributionTellsItsChangesAndItsMarkupFactor) {
  // Twice's limit adds to the cost after Later's effect, and it is the selected row when
  // its limit runs: it is named twice, its two steps apart.
  StartRecording(Vehicle(1, false) +
                 ModLine("Ring", 1, "LoadUsed = LoadUsed + 60;Cost = Cost + 25", "Level < 5", "Level", "1.5") +
                 ModLine("Swivel", 1, "l.x = 1", "Level < 5", "Level", "4") + ModLine("Plain", 1, "l.x = 1") +
                 ModLine("Roof", 1, "CFUsed = CFUsed + 1", "Level < 5", "", "1.1") +
                 ModLine("Bench", 1, "Seating = 'driver + 3'") + ModLine("Half", 1, "Speed = Speed + 0.6") +
                 ModLine("Undone", 1, "Armour = Armour + 2;Armour = Armour - 2") +
                 ModLine("Later", 2, "Cost = Cost + 10") +
                 ModLine("Twice", 1, "Cost = Cost + 5", "Cost = Cost + 1;Level < 5"));
  const struct {
    const char* mod;
    std::string text;
  } cases[] = {
      {"Ring", Local("Load used +60 · Cost +25 · Markup ×1.5")},
      {"Swivel", "Markup ×4"},
      {"Plain", "No change to the values"},
      {"Roof", Local("CF used +1 · Markup ×1.1")},
      {"Bench", "Seating → driver + 3"},
      {"Half", Local("Speed +0.6")},
      {"Undone", "No change to the values"},
      {"Later", "Cost +10"},
      {"Twice", "Cost +6"},
  };
  for (const auto& c : cases) AddMod(c.mod);
  ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
  ASSERT_EQ(Field("Mods").SelectedText(), "Twice");
  const std::vector<ModContribution> contributions = ModContributions(recorder);
  std::map<std::string, std::string> texts;
  for (const ModContribution& contribution : contributions) {
    // The map would quietly keep the first of two entries with the same name, so the result of
    // emplace is what reveals a modification listed twice.
    EXPECT_TRUE(texts.emplace(contribution.mod, ContributionText(contribution, " · ")).second)
        << contribution.mod << " comes twice";
  }
  // This has to come before the lookups below, because texts[c.mod] inserts an empty text for a
  // missing name and would change the size.
  EXPECT_EQ(texts.size(), std::size(cases));
  for (const auto& c : cases) EXPECT_EQ(texts[c.mod], c.text) << c.mod;
  // The same changes in words, apart.
  const auto ring = std::find_if(contributions.begin(), contributions.end(),
                                 [](const ModContribution& contribution) { return contribution.mod == "Ring"; });
  ASSERT_NE(ring, contributions.end());
  EXPECT_EQ(ContributionText(*ring, ", "), Local("Load used +60, Cost +25, Markup ×1.5"));
}

// Older books are Windows-1252: a name of theirs must not turn the signs beside it into
// other letters when the window reads the text.
TEST_F(BreakdownTest, TextsFromAWindows1252BookStandBesideTheSignsInUtf8) {
  // The names are written as single Windows-1252 bytes, \xE4 for ä and \xFC for ü, while the
  // expected texts below are UTF-8. Each escape ends by itself because the letter after it, n or
  // h, is not a hexadecimal digit.
  StartRecording(Vehicle(4, false) +
                 ModLine("Sitzb\xE4nke", 1, "Seating = 'F\xFChrer + 3'", "Level < 5", "Level", "2"));
  AddMod("Sitzb\xE4nke");
  EXPECT_EQ(DescribeSteps(recorder, *recorder.Find("Markup")),
            Local("Markup 5: 1 base; ×2.5 hovercraft chassis; ×2 Sitzbänke"));
  EXPECT_EQ(DescribeSteps(recorder, *recorder.Find("Seating")),
            "Seating Führer + 3: driver + 1 base, → Führer + 3 Sitzbänke");
  const std::vector<ModContribution> contributions = ModContributions(recorder);
  ASSERT_EQ(contributions.size(), 1u);
  EXPECT_EQ(contributions[0].mod, "Sitzb\xE4nke");  // as the book and the list name it
  EXPECT_EQ(ContributionText(contributions[0], " · "), Local("Seating → Führer + 3 · Markup ×2"));
  EXPECT_NE(CostBreakdownText(recorder).find("×2 Sitzbänke"), std::string::npos);
}

// The three sections depend on each other: 50 + 16 + 10 = 76 for the cost, 1 × 2.5 × 4 × 1.5 = 15
// for the markup, and 15 × 76 × 100 = 114000 for the suggested cost.
TEST_F(BreakdownTest, TheCostBreakdownLaysOutCostMarkupAndSuggestedCost) {
  StartRecording(Vehicle(4, false) + ModLine("Armour Plating", 1, "Cost = Cost + 16") +
                 ModLine("Swivel Gun Post", 2, "Cost = Cost + 10", "Level < 5", "Level", "4"));
  AddMod("Armour Plating");
  AddMod("Swivel Gun Post");
  Check("M_LuxuryC");
  EXPECT_EQ(CostBreakdownText(recorder),
            Local("Design point cost 76\n"
                  "  50 from the chassis and engine\n"
                  "  +16 Armour Plating\n"
                  "  +10 Swivel Gun Post\n"
                  "Markup 15\n"
                  "  1 before the chassis kind\n"
                  "  ×2.5 hovercraft chassis\n"
                  "  ×4 Swivel Gun Post\n"
                  "  ×1.5 Luxury\n"
                  "Suggested cost 114000 = markup 15 × design point cost 76 × 100\n"));
}

// The markup's lines of the Cost Breakdown after its base, separated by " | ".
std::string MarkupCausesOf(const std::string& cost_breakdown) {
  // Both searches include the line break before the word, so heading and end point at line breaks
  // and not at text. If either section is absent, the whole breakdown is returned to show up in
  // the failure message.
  const std::size_t heading = cost_breakdown.find("\nMarkup ");
  const std::size_t end = cost_breakdown.find("\nSuggested cost ");
  if (heading == std::string::npos || end == std::string::npos) return "no markup in " + cost_breakdown;
  std::string causes;
  std::size_t line = cost_breakdown.find('\n', heading + 1);  // past the heading
  line = cost_breakdown.find('\n', line + 1);                 // past the base
  // Here line is the break that ends the base's line. With no factors it already equals end and
  // the result is empty; otherwise each round takes one line, and the last one stops exactly at
  // end.
  while (line < end) {
    const std::size_t next = cost_breakdown.find('\n', line + 1);
    if (!causes.empty()) causes += " | ";
    // The 3 skips the line break itself and the two spaces of indent, so "\n  ×1.5 Luxury" yields
    // "×1.5 Luxury".
    causes += cost_breakdown.substr(line + 3, next - line - 3);  // without the indent
    line = next;
  }
  return causes;
}

TEST_F(BreakdownTest, EachMarkupFactorNamesItsCause) {
  // Gun Bay sets both flags, as a concealed weapon bay does; Later Gun sets Military
  // again after it, Unflag clears it and Reflag sets it once more.
  const std::string mods = ModLine("Plates", 1, "Armour = Armour + 1", "Level < 5", "Level", "1.5") +
                           ModLine("Roof", 1, "Body = Body - 1", "Level < 5", "Level", "1.1") +
                           ModLine("Trim", 1, "Cost = Cost + 25", "Level < 5", "Level", "1.25") +
                           ModLine("Gun Bay", 1, "Military = 1;Security = 1", "Level < 5", "Level", "1.25") +
                           ModLine("Grille", 1, "Security = 1") + ModLine("Later Gun", 2, "Military = 1") +
                           ModLine("Unflag", 3, "Military = 0") + ModLine("Reflag", 4, "Military = 1");
  struct MarkupCase {
    const char* name;
    std::string catalogue;
    std::vector<const char*> added;
    std::vector<const char*> checked;
    int restricted_bar = 200;  // the Restricted factor × 100
    std::string causes;        // with "." for the decimal separator
  };
  // Military and security take in the Restricted factor, so it gets no line of its own beside
  // them. Military uses it from 3 up, as with 350 giving ×3.5, and otherwise stays at ×4; security
  // takes even a 2 in place of its 2.5. Gun Bay sets both flags, but only military counts. In the
  // precision case the markup runs 1.1 × 1.25 × 1.25 = 1.71875, + 1 = 2.71875, × 3.5 = 9.515625,
  // and each factor must still read as the plain number.
  const MarkupCase cases[] = {
      {"a modification's factor", Vehicle(1, false) + mods, {"Plates"}, {}, 200, "×1.5 Plates"},
      {"the chassis kind", Vehicle(4, false) + mods, {}, {}, 200, "×2.5 hovercraft chassis"},
      {"a bike",
       ChassisLine("Cart", 17, -1) + EngineLine("Cart", "Petrol") + mods,
       {},
       {},
       200,
       "×0.5 bike chassis"},
      {"the drone", Vehicle(1, true) + mods, {}, {}, 200, "×0.1 drone tenth"},
      {"each multiplier",
       Vehicle(1, false) + mods,
       {},
       {"M_AmbulanceC", "M_NCVC", "M_UnusualC", "M_LuxuryC", "M_SpecialC"},
       200,
       "+1 Ambulance | +0.25 Specialized | +0.2 Unusual | ×1.5 Luxury | ×2 Restricted"},
      {"military with no multiplier checked",
       Vehicle(1, false) + mods,
       {"Gun Bay"},
       {},
       200,
       "×1.25 Gun Bay | ×4 military, set by Gun Bay"},
      {"military at a Restricted factor of 3 or more",
       Vehicle(1, false) + mods,
       {"Gun Bay"},
       {"M_SpecialC"},
       350,
       "×1.25 Gun Bay | ×3.5 military at the Restricted factor, set by Gun Bay"},
      {"military passes a Restricted factor below 3 over",
       Vehicle(1, false) + mods,
       {"Gun Bay"},
       {"M_SpecialC"},
       250,
       "×1.25 Gun Bay | ×4 military, set by Gun Bay"},
      {"security", Vehicle(1, false) + mods, {"Grille"}, {}, 200, "×2.5 security, set by Grille"},
      {"security at the Restricted factor",
       Vehicle(1, false) + mods,
       {"Grille"},
       {"M_SpecialC"},
       200,
       "×2 security at the Restricted factor, set by Grille"},
      {"the first to set the flag, by priority",
       Vehicle(1, false) + mods,
       {"Later Gun", "Gun Bay"},
       {},
       200,
       "×1.25 Gun Bay | ×4 military, set by Gun Bay"},
      // Factors of a single-precision markup, each text of which was rounded to 7 digits.
      {"factors true to the digits the markup holds", Vehicle(1, false) + mods, {"Roof", "Trim", "Gun Bay"},
       {"M_AmbulanceC", "M_SpecialC"}, 350,
       "×1.1 Roof | ×1.25 Trim | ×1.25 Gun Bay | +1 Ambulance | ×3.5 military at the Restricted factor, set by Gun Bay"},
      {"the one that set it again after another cleared it",
       Vehicle(1, false) + mods,
       {"Gun Bay", "Unflag", "Reflag"},
       {},
       200,
       "×1.25 Gun Bay | ×4 military, set by Reflag"},
  };
  for (const MarkupCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartRecording(c.catalogue);
    for (const char* mod : c.added) AddMod(mod);
    // The bar is set before the boxes are checked, so M_SpecialC takes effect with the case's own
    // factor. The assertion stops the test if the bar does not accept the value.
    ASSERT_TRUE(Model().SetScroll(Field("M_SpecialScroll"), c.restricted_bar));
    for (const char* box : c.checked) Check(box);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
    ExpectChainsEndAtTheShownValues();
    const std::string causes = Local(c.causes);
    EXPECT_EQ(MarkupCausesOf(CostBreakdownText(recorder)), causes);
    // The tooltip words them alike, apart by semicolons.
    std::string tooltip_causes = DescribeSteps(recorder, *recorder.Find("Markup"));
    // The 7 is the length of " base; ", which leaves the text from the first factor on. This
    // relies on each case having at least one factor, since a lone base is followed by no
    // semicolon.
    tooltip_causes = tooltip_causes.substr(tooltip_causes.find(" base; ") + 7);
    // The loop ends because the replacement " | " holds no "; " that could be found again.
    for (std::size_t at; (at = tooltip_causes.find("; ")) != std::string::npos;)
      tooltip_causes.replace(at, 2, " | ");
    EXPECT_EQ(tooltip_causes, causes);
  }
}

TEST_F(BreakdownTest, APreviewNamesTheMarkupCausesItAddsOrTakesAway) {
  StartRecording(Vehicle(1, false) +
                 ModLine("Composite Armour", 1, "Armour = Armour + 2", "Level < 5", "Layers", "1.5") +
                 ModLine("Concealed Weapon Bay", 1, "Military = 1;Security = 1", "Level < 5", "", "1.25") +
                 ModLine("Swivel Gun Post", 2, "Military = 1"));
  AddMod("Composite Armour");
  const std::vector<Preview> before = PreviewAll(*window);
  // The name must be among the previews, because the result of the search is dereferenced at once.
  // The lambda returns a copy, so bay does not depend on the vector.
  const auto of = [](const std::vector<Preview>& previews, std::string_view mod) {
    return *std::find_if(previews.begin(), previews.end(),
                         [&](const Preview& preview) { return preview.mod == mod; });
  };
  const Preview bay = of(before, "Concealed Weapon Bay");
  // Nothing of the bay is added yet, so its preview tells what it would bring: 1.5 × 1.25 × 4 =
  // 7.5. Composite Armour is already on the design, so its preview is one of removal and its
  // factor is told with "without".
  EXPECT_EQ(bay.markup_causes, (std::vector<std::string>{Local("×1.25 Concealed Weapon Bay"),
                                                         "×4 military, set by Concealed Weapon Bay"}));
  const std::string bay_text = PreviewDescription(bay);
  EXPECT_NE(bay_text.find(Local("\nMarkup 1.5 → 7.5: ×1.25 Concealed Weapon Bay; ×4 military, set by "
                                "Concealed Weapon Bay")),
            std::string::npos)
      << bay_text;
  EXPECT_EQ(of(before, "Composite Armour").markup_causes,
            std::vector<std::string>{Local("without ×1.5 Composite Armour")});

  AddMod("Concealed Weapon Bay");
  AddMod("Swivel Gun Post");
  const std::vector<Preview> after = PreviewAll(*window);
  // Removing the bay leaves the flag to the gun post: the causes it loses, and the one it gains.
  EXPECT_EQ(of(after, "Concealed Weapon Bay").markup_causes,
            (std::vector<std::string>{"×4 military, set by Swivel Gun Post",
                                      Local("without ×1.25 Concealed Weapon Bay"),
                                      "without ×4 military, set by Concealed Weapon Bay"}));
  // Removing the gun post changes no factor of the markup.
  EXPECT_TRUE(of(after, "Swivel Gun Post").markup_causes.empty());
  // While the bay is there it sets the flag first, at priority 1 against the gun post's 2, so the
  // gun post is never named as the cause and its preview has no reason to mention the markup.
  EXPECT_EQ(PreviewDescription(of(after, "Swivel Gun Post")).find("Markup"), std::string::npos);
}

}  // namespace
}  // namespace velk::test

// The design file's format alone: file text in, the Design and where the reading stopped
// out, for every layout and every place a reading can stop, with no editor and no file on
// disk. What the catalogue and the window make of a design is the reader tests' concern.
#include "files/design_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace velk {
namespace {

// Where and why a reading must end early. Line and column count from 1 and point at the field that
// could not be taken, or at the place where the text ran out. The reason is compared word for
// word.
struct Stop {
  DesignPart part;
  int line;
  int column;
  std::string reason;
};

// Sets only what every layout holds: the name and the two entries, each as book, then name. The
// layouts without books pass empty ones; everything else stays as Design itself sets it.
Design Named(std::string chassis_book, std::string engine_book) {
  Design design;
  design.name = "Mule";
  design.chassis = {std::move(chassis_book), "Hauler"};
  design.engine = {std::move(engine_book), "Diesel"};
  return design;
}

Design WithMultipliers(Design design) {
  design.multipliers[0].check = 1;                       // ambulance 1
  design.multipliers[3] = {1, static_cast<float>(1.8), 0};  // luxury 1.8, as the file's single
  return design;
}

// For a text that stops, design holds what was read up to the stop, so a case also fixes how much
// of a broken file is kept.
struct Case {
  const char* what;
  std::string text;
  Design design;
  DesignLayout layout;
  std::optional<Stop> stop;
};

// An empty stop demands that the reading reaches the end of the text.
Case Whole(const char* what, std::string text, Design design, DesignLayout layout) {
  return {what, std::move(text), std::move(design), layout, std::nullopt};
}

// Each layout's whole file, then a file of the newest layout cut or spoilt at each part.
std::vector<Case> Cases() {
  const std::string v140_head = "\"Velk v1.40\"\r\n\"Mule\"\r\n\"Core\",\"Hauler\"\r\n\"Core\",\"Diesel\"\r\n";
  Design v140 = WithMultipliers(Named("Core", "Core"));
  v140.seating = "bench";
  v140.entry = "hatch";
  v140.mods = {{"Kit", 2, "Winch"}, {"", 0, "Roof Rack"}};
  // In the three older layouts a modification line has only a level and a name, so its book stays
  // empty, as do those of the chassis and the engine.
  Design v126 = WithMultipliers(Named("", ""));
  v126.seating = "bench";
  v126.entry = "hatch";
  v126.mods = {{"", 2, "Winch"}};
  // Seating and entry are not in this layout, so they must come out as a fresh Design has them.
  Design v12 = WithMultipliers(Named("", ""));
  v12.mods = {{"", 3, "Winch"}};
  Design v11 = Named("", "");
  v11.mods = {{"", 1, "Winch"}};
  // Shared by the case with blank lines at the end and by the two that stop in the second
  // modification: the first one is kept, the broken one leaves no trace.
  Design cut_at_mods = WithMultipliers(Named("Core", "Core"));
  cut_at_mods.seating = "bench";
  cut_at_mods.entry = "hatch";
  cut_at_mods.mods = {{"Kit", 2, "Winch"}};
  const std::string to_mods = v140_head + "\"bench\"\r\n\"hatch\"\r\n1,0,0,1.8,0\r\n";
  return {
      Whole("1.40: books, seating and entry, multipliers",
            to_mods + "\"Kit\",2,\"Winch\"\r\n\"\",0,\"Roof Rack\"\r\n", v140, {true, true, true}),
      Whole("1.26: seating and entry, no books",
            "\"Velk v1.26\"\r\n\"Mule\"\r\n\"Hauler\"\r\n\"Diesel\"\r\n\"bench\"\r\n\"hatch\"\r\n1,0,0,1.8,0\r\n2,\"Winch\"\r\n",
            v126, {false, true, true}),
      Whole("1.2: multipliers only",
            "\"Velk v1.2\"\r\n\"Mule\"\r\n\"Hauler\"\r\n\"Diesel\"\r\n1,0,0,1.8,0\r\n3,\"Winch\"\r\n", v12,
            {false, false, true}),
      Whole("1.1: neither", "\"Velk v1.1\"\r\n\"Mule\"\r\n\"Hauler\"\r\n\"Diesel\"\r\n1,\"Winch\"\r\n", v11,
            {false, false, false}),
      Whole("blank lines after the last modification", to_mods + "\"Kit\",2,\"Winch\"\r\n\r\n  \r\n", cut_at_mods,
            {true, true, true}),
      {"ends before the name", "\"Velk v1.40\"\r\n", Design{}, {true, true, true},
       Stop{DesignPart::Name, 2, 1, "the file ends before the design's name"}},
      {"ends before the chassis", "\"Velk v1.40\"\r\n\"Mule\"\r\n",
       [] {
         Design d;
         d.name = "Mule";
         return d;
       }(),
       {true, true, true}, Stop{DesignPart::Chassis, 3, 1, "the file ends before the chassis's book"}},
      {"ends before the engine's name", "\"Velk v1.40\"\r\n\"Mule\"\r\n\"Core\",\"Hauler\"\r\n\"Core\"\r\n",
       [] {
         Design d = Named("Core", "Core");
         d.engine = {};  // an entry is kept whole or not at all
         return d;
       }(),
       {true, true, true}, Stop{DesignPart::Engine, 5, 1, "the file ends before the engine's name"}},
      {"ends before the seating", v140_head, Named("Core", "Core"), {true, true, true},
       Stop{DesignPart::Seating, 5, 1, "the file ends before the seating"}},
      {"ends before the entry", v140_head + "\"bench\"\r\n",
       [] {
         Design d = Named("Core", "Core");
         d.seating = "bench";
         return d;
       }(),
       {true, true, true}, Stop{DesignPart::Entry, 6, 1, "the file ends before the entry"}},
      {"a multiplier that is no number", v140_head + "\"bench\"\r\n\"hatch\"\r\n1,0,lots,1.8,0\r\n",
       [] {
         // The multipliers are kept all together or not at all: the 1 and 0 before 'lots' could be
         // read, yet none is expected here. Those two fields and their commas fill columns 1 to 4,
         // hence the stop at column 5.
         Design d = Named("Core", "Core");
         d.seating = "bench";
         d.entry = "hatch";
         return d;
       }(),
       {true, true, true},
       Stop{DesignPart::Multipliers, 7, 5, "the M_Unusual multiplier holds 'lots', which is not a number"}},
      {"a level beyond 16 bits", to_mods + "\"Kit\",2,\"Winch\"\r\n\"Kit\",40000,\"Horn\"\r\n", cut_at_mods,
       {true, true, true},
       Stop{DesignPart::Modification, 9, 7, "a modification's level lies beyond -32768..32767"}},
      {"a modification line cut short", to_mods + "\"Kit\",2,\"Winch\"\r\n\"Kit\",1\r\n", cut_at_mods,
       {true, true, true}, Stop{DesignPart::Modification, 10, 1, "the file ends before a modification's name"}},
  };
}

TEST(DesignText, ReadsEachLayoutAndStopsWhereTheTextCannotBeReadOn) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    // Even the text that holds nothing but its header line must pass, since the header check does
    // not look at what follows.
    ASSERT_EQ(CheckDesignHeader(c.text), DesignHeader::Valid);
    const DesignRead read = ReadDesignText(c.text);
    EXPECT_TRUE(read.design == c.design);
    EXPECT_EQ(read.layout.books, c.layout.books);
    EXPECT_EQ(read.layout.seating_and_entry, c.layout.seating_and_entry);
    EXPECT_EQ(read.layout.multipliers, c.layout.multipliers);
    // Must be an ASSERT: once both sides agree and the case has a stop, read.stop can be
    // dereferenced below.
    ASSERT_EQ(read.stop.has_value(), c.stop.has_value());
    if (!c.stop) continue;
    EXPECT_EQ(read.stop->part, c.stop->part);
    EXPECT_EQ(read.stop->line, c.stop->line);
    EXPECT_EQ(read.stop->column, c.stop->column);
    EXPECT_EQ(read.stop->reason, c.stop->reason);
  }
}

// What the newest layout reads, it writes back to the same text.
TEST(DesignText, TheNewestLayoutReadsBackAsWritten) {
  for (const Case& c : Cases()) {
    // The writer knows only the newest layout and writes no blank lines, so older layouts, stopped
    // texts and the case with blank lines cannot come back the same. The first case is the one
    // that remains.
    if (c.stop || !c.layout.books || c.text.find("\r\n\r\n") != std::string::npos) continue;
    SCOPED_TRACE(c.what);
    const DesignText written = WriteDesignText(c.design);
    EXPECT_EQ(written.failure, "");
    // The single nearest to 1.8 is about 1.79999995, so this also demands that the writer gives
    // the short form 1.8 and not the digits of the stored value.
    EXPECT_EQ(written.text, c.text);
  }
}

TEST(DesignText, TheHeaderSaysWhetherTheTextIsADesign) {
  EXPECT_EQ(CheckDesignHeader(""), DesignHeader::Empty);
  // A header without a line end after it is enough.
  EXPECT_EQ(CheckDesignHeader("\"Velk v1.40\""), DesignHeader::Valid);
  EXPECT_EQ(CheckDesignHeader("\"Notes\"\r\n\"Mule\""), DesignHeader::Foreign);
}

}  // namespace
}  // namespace velk

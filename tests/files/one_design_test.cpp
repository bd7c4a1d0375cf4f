// One design, every path: a design opened from a file is the same Design, and the same
// window, after the catalogue is read again, after undo and redo bring it back, after a
// restart restores it from recovery, and in the scratch copies that the previews and the
// sheet run their scripts on. Over every format version, dummies, skipped entries and a
// design of 1,000 modifications; the whole suite runs again under a decimal comma.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "session_fixture.h"
#include "workspace/design_apply.h"
#include "workspace/preview_session.h"
#include "workspace/scratch_design.h"

namespace velk::test {
namespace {

struct DesignCase {
  const char* what;
  std::string file;                    // a fixture's name, or the lines of a file
  std::vector<Answer> open_answers;    // to the questions of Open; a restore asks none
  bool whole = true;
};

void PrintTo(const DesignCase& design, std::ostream* out) { *out << design.what; }

constexpr int kManyMods = 1000;

// A book of many modifications, not in use until a design asks for it.
std::string ManyModsBook() {
  std::string book;
  for (int i = 0; i < kManyMods; ++i) {
    book += "M,1,\"Part " + std::to_string(10000 + i) + "\",1,1,0,\"\",\"\",\"Cost = Cost + 1\"\n";
  }
  return book;
}

std::string ManyModsDesign() {
  std::string design =
      "\"Velk v1.40\"\n\"Big\"\n\"Core\",\"Sedan\"\n\"Core\",\"Diesel\"\n\"4\"\n\"2 + 1t\"\n1,0.5,0,2.3,0\n";
  for (int i = 0; i < kManyMods; ++i) {
    design += "\"Many\"," + std::to_string(i % 5) + ",\"Part " + std::to_string(10000 + i) + "\"\n";
  }
  return design;
}

const std::string kV140 = "\"Velk v1.40\"\n\"Lux\"\n\"Core\",\"Sedan\"\n\"Core\",\"Gasoline\"\n";

const DesignCase kCases[] = {
    {"1.1", "v1-1.vlk", {}},
    {"1.2", "v1-2.vlk", {}},
    {"1.26", "v1-26.vlk", {}},
    {"1.40", "v1-40.vlk", {}},
    {"factors with decimals", kV140 + "\"4\"\n\"\"\n1,0.35,0.4,2.3,3.5\n\"Core\",3,\"Turbo\"\n", {}},
    {"a dummy modification",
     kV140 + "\"\"\n\"\"\n0,0,0,0,0\n\"Nowhere\",2,\"Hover Kit\"\n\"Core\",1,\"Turbo\"\n",
     {Answer::No},
     false},
    {"a dummy chassis and engine",
     "\"Velk v1.40\"\n\"D\"\n\"Nowhere\",\"Tank\"\n\"Nowhere\",\"Turbine\"\n\"\"\n\"\"\n0,0,0,0,0\n",
     {Answer::No, Answer::No},
     false},
    {"a skipped modification",
     kV140 + "\"\"\n\"\"\n0,0,0,1.5,0\n\"Nowhere\",2,\"Hover Kit\"\n\"Core\",1,\"Turbo\"\n",
     {Answer::Cancel},
     false},
    {"1,000 modifications", ManyModsDesign(), {Answer::Yes}},
};

// The scratch copies of a design, each handed to a check while it lives.
using CopyCheck = std::function<void(const DesignEditor& copy)>;
struct ScratchCopy {
  const char* what;
  std::function<void(const DesignEditor& design, const CopyCheck& check)> make;
};
const ScratchCopy kCopies[] = {
    {"the preview's copy",
     [](const DesignEditor& design, const CopyCheck& check) {
       PreviewSession preview(design);
       check(preview.Scratch());
     }},
    {"the sheet's copy",
     [](const DesignEditor& design, const CopyCheck& check) {
       ScratchDesign sheet(design);
       check(sheet.Window());
     }},
};

// The lines where two window dumps differ, as "was -> is".
std::vector<std::string> Differences(const std::vector<std::string>& was, const std::vector<std::string>& is) {
  std::vector<std::string> differences;
  for (std::size_t i = 0; i < std::max(was.size(), is.size()); ++i) {
    const std::string a = i < was.size() ? was[i] : "(none)";
    const std::string b = i < is.size() ? is[i] : "(none)";
    if (a != b) differences.push_back(a + " -> " + b);
  }
  return differences;
}

class OneDesign : public SessionTest, public ::testing::WithParamInterface<DesignCase> {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    folder.Write("Many.dat", ManyModsBook());
  }

  std::filesystem::path FileOf(const DesignCase& design) {
    if (design.file.ends_with(".vlk")) return DesignFixture(design.file);
    folder.Write("case.vlk", design.file);
    return InFolder("case.vlk");
  }
  void Prepare(const std::vector<Answer>& answers) { dialogs.answers.assign(answers.begin(), answers.end()); }

  // What the window shows of the design and its values, and the chosen modifications.
  std::vector<std::string> Shown(DesignEditor& logic) {
    std::vector<std::string> shown;
    for (const std::vector<std::string>* names : {&kDesignControls, &kValueFields}) {
      for (const std::string& name : *names) shown.push_back(name + "=" + WindowModel::ValueText(logic.Field(name)));
    }
    for (const auto& entry : logic.ChosenMods) {
      shown.push_back(entry.item->ModName + " " + std::to_string(logic.LevelOf(*entry.item)));
    }
    return shown;
  }
};

TEST_P(OneDesign, EveryPathGivesTheSameDesignAndWindow) {
  const DesignCase& design = GetParam();
  Prepare(design.open_answers);
  session->OpenFile(FileOf(design));
  ASSERT_TRUE(dialogs.answers.empty()) << "every prepared answer was asked for";
  EXPECT_EQ(session->File().empty(), !design.whole) << "a design read in part is bound to no file";
  EXPECT_EQ(session->Modified(), !design.whole);
  const Design opened = Capture(*window);
  const OwnTexts opened_own = CaptureDesign(*window).own;
  const std::vector<std::string> window_opened = DesignWindow();
  ASSERT_FALSE(opened.chassis.name.empty());

  for (const ScratchCopy& copy : kCopies) {
    copy.make(*window, [&](const DesignEditor& scratch) {
      EXPECT_EQ(Capture(scratch), opened) << copy.what;
      EXPECT_EQ(CaptureDesign(scratch).own, opened_own) << copy.what;
      EXPECT_EQ(Differences(window_opened, DesignWindow(scratch)), std::vector<std::string>()) << copy.what;
    });
  }

  // The catalogue read again, as a changed book makes it: what the loading added stays.
  EXPECT_TRUE(session->ReloadCatalogue().empty());
  EXPECT_EQ(Capture(*window), opened) << "reload";
  EXPECT_EQ(CaptureDesign(*window).own, opened_own) << "reload";
  EXPECT_EQ(Differences(window_opened, DesignWindow()), std::vector<std::string>()) << "reload";
  EXPECT_EQ(session->File().empty(), !design.whole) << "reload";

  // Undo to it, and redo to a step that makes the same design again.
  Click("Snap");
  session->Undo();
  EXPECT_EQ(Capture(*window), opened) << "undo";
  EXPECT_EQ(CaptureDesign(*window).own, opened_own) << "undo";
  EXPECT_EQ(Differences(window_opened, DesignWindow()), std::vector<std::string>()) << "undo";
  session->Redo();
  Click("Snap");
  session->Undo();
  session->Redo();
  EXPECT_EQ(Capture(*window), opened) << "redo";
  EXPECT_EQ(CaptureDesign(*window).own, opened_own) << "redo";
  EXPECT_EQ(Differences(window_opened, DesignWindow()), std::vector<std::string>()) << "redo";

  // A restart restores it from the recovery file of a process that ended.
  RecoveryRecord record;
  record.file = session->File().string();
  record.state = CaptureDesign(*window);
  std::filesystem::create_directories(RecoveryFolderPath());
  folder.WriteRaw("state/design-300.recovery", RecoveryText(record));
  const std::vector<std::string> shown_opened = Shown(*window);
  Restart(200);
  Prepare({Answer::Yes});  // restore it; the dummies and the book read on demand come back unasked
  session->OfferRecovery();
  EXPECT_TRUE(dialogs.answers.empty()) << "the offer was asked";
  EXPECT_EQ(dialogs.answered_by_default, 0) << "nothing else was asked";
  EXPECT_EQ(Capture(*window), opened) << "recovery";
  EXPECT_EQ(CaptureDesign(*window).own, opened_own) << "recovery";
  EXPECT_EQ(Differences(shown_opened, Shown(*window)), std::vector<std::string>()) << "recovery";
}

INSTANTIATE_TEST_SUITE_P(Designs, OneDesign, ::testing::ValuesIn(kCases));

}  // namespace
}  // namespace velk::test

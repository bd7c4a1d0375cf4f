// The questions before a design with changes is dropped, Save and Save As, and the
// design's recovery file: written after a change, offered back after a crash, removed
// when nothing is left to recover, set aside when damaged.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "files/design_file.h"
#include "files/design_text.h"
#include "session_fixture.h"

namespace velk::test {
namespace {

using DesignSessionTest = SessionTest;

// The question quotes the design's name, so a test that expects this text must leave VName at
// "Vehicle Name" or set it back.
constexpr const char* kSaveQuestion = "Save the changes to Vehicle Name?";
// ManageBooks asks this when there are no changes; with changes the save question is asked in its
// place, not in addition.
constexpr const char* kClearQuestion = "This will clear the current vehicle.  Continue?";

// Modified follows from a comparison with the saved state, not from a step having been taken:
// after a save, LevelUp sets it and undoing LevelUp clears it again. The new design counts as
// unchanged as well, though it has no file.
TEST_F(DesignSessionTest, ADesignIsChangedOnlyWhileItDiffersFromWhatWasSaved) {
  EXPECT_FALSE(session->Modified());
  EXPECT_TRUE(session->File().empty());
  AddMod("Turbo");
  EXPECT_TRUE(session->Modified());
  // The queued answers of the file dialog; file_requests records how often it was asked. One
  // request after both saves of this test shows that the second save went straight to the known
  // file.
  dialogs.files = {InFolder("mine.vlk").string()};
  ASSERT_TRUE(session->Save());  // no file yet: Save asks for one
  EXPECT_FALSE(session->Modified());
  EXPECT_EQ(session->File(), InFolder("mine.vlk"));
  EXPECT_EQ(ReadBytes(InFolder("mine.vlk")), StateText());

  Click("LevelUp");
  EXPECT_TRUE(session->Modified());
  session->Undo();
  EXPECT_FALSE(session->Modified()) << "undone back to the saved design";
  Click("LevelUp");
  ASSERT_TRUE(session->Save());
  EXPECT_EQ(dialogs.file_requests.size(), 1u) << "a design with a file is saved without a dialog";
  EXPECT_EQ(ReadBytes(InFolder("mine.vlk")), StateText());
}

TEST_F(DesignSessionTest, SaveWritesALevelTypedButNotYetEnteredAsOneMoreStep) {
  AddMod("Turbo");
  dialogs.files = {InFolder("mine.vlk").string()};
  ASSERT_TRUE(session->Save());
  // Focus and text are set directly and nothing here enters the value, so Save itself has to take
  // the 3 into the design before it writes. That entry is an undo step of its own, which the label
  // checked last shows.
  Model().GotFocus(Field("Level"));
  Model().SetText(Field("Level"), "3");
  ASSERT_TRUE(session->Save());
  EXPECT_EQ(LevelOf("Turbo"), 3);
  EXPECT_NE(ReadBytes(InFolder("mine.vlk")).find("\"Core\",3,\"Turbo\""), std::string::npos);
  EXPECT_FALSE(session->Modified());
  EXPECT_EQ(session->History().UndoLabel(), "level of Turbo");
}

// Each command that drops the design, with each answer to the question.
TEST_F(DesignSessionTest, EveryCommandThatDropsTheDesignAsksFirst) {
  // One command with the reply to the save question. `dropped` says whether the command goes
  // through, which for Yes depends on the save: without a file from the dialog the save does not
  // happen and the command must stop, as after Cancel.
  struct Case {
    const char* command;
    Answer answer;
    bool file_chosen;  // for Save, the file dialog answered with a file
    bool dropped;
  };
  const Case cases[] = {
      {"New", Answer::Cancel, false, false},  {"New", Answer::No, false, true},
      {"New", Answer::Yes, true, true},       {"New", Answer::Yes, false, false},
      {"Open", Answer::Cancel, false, false}, {"Open", Answer::No, false, true},
      {"Books", Answer::Cancel, false, false}, {"Books", Answer::No, false, true},
      {"Close", Answer::Cancel, false, false}, {"Close", Answer::No, false, true},
      {"Close", Answer::Yes, true, true},
  };
  // Written before the loop adds anything, so opening it later gives a design without the Winch
  // and the state text differs from `before`.
  Save("other.vlk");  // the design that Open opens
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " answered " + std::to_string(static_cast<int>(c.answer)));
    // Makes the name match kSaveQuestion whatever design the last pass left.
    Model().SetText(Field("VName"), "Vehicle Name");
    AddMod("Winch");
    // Puts a recovery file on the disk, so that the checks below can tell a command that removes
    // it from one that keeps it.
    session->WriteRecovery();
    ASSERT_TRUE(session->Modified());
    ASSERT_TRUE(std::filesystem::exists(recovery.OwnFile()));
    const std::string before = StateText();
    dialogs.messages.clear();
    dialogs.answers = {c.answer};
    // The queue is used in order: a save that asks for a file takes the first entry, and Open
    // takes its own after that. Clearing it keeps an entry left over from a cancelled pass out of
    // this one.
    dialogs.files.clear();
    std::filesystem::remove(InFolder("saved.vlk"));  // each save must write its own
    if (c.file_chosen) dialogs.files.push_back(InFolder("saved.vlk").string());
    if (std::string(c.command) == "Open") dialogs.files.push_back(InFolder("other.vlk").string());

    // Stays false for the commands other than Close, so the later check that it is false says
    // something about Close alone.
    bool closed = false;
    const std::string command = c.command;
    if (command == "New") session->New();
    if (command == "Open") session->Open();
    if (command == "Books") session->ManageBooks();
    if (command == "Close") closed = session->Close();

    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages.front(), kSaveQuestion);
    EXPECT_EQ(dialogs.messages.size(), 1u) << "the book manager's own question is not asked as well";
    if (c.dropped) {
      // Close answers by its result and is not checked for an emptied design; the other commands
      // put another design in place, which must be unchanged and differ from the one dropped.
      if (command == "Close") {
        EXPECT_TRUE(closed);
      } else {
        EXPECT_FALSE(session->Modified());
        EXPECT_NE(StateText(), before);
      }
      EXPECT_FALSE(std::filesystem::exists(recovery.OwnFile())) << "a save or a discard leaves nothing to recover";
    } else {
      EXPECT_FALSE(closed);
      EXPECT_TRUE(session->Modified());
      EXPECT_EQ(StateText(), before) << "Cancel leaves everything as it was";
    }
    if (c.file_chosen) {
      // The file must hold the design as it stood before the command, so the save has to come
      // before the replacement.
      EXPECT_EQ(ReadBytes(InFolder("saved.vlk")), before);
    }
    // After a close that went through, the session is started again so that the next case has one
    // to work with.
    if (command == "Close" && c.dropped) session->StartUp();
    // Drops what a cancelled case left behind. Where nothing is left to ask about, the answer
    // stays unused and the next pass overwrites it.
    dialogs.answers = {Answer::No};
    session->New();
  }
}

TEST_F(DesignSessionTest, WithoutChangesNothingIsAskedButTheBookManagersOwnQuestion) {
  session->New();
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(session->Close());
  EXPECT_TRUE(dialogs.messages.empty());
  session->ManageBooks();
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{kClearQuestion});
}

TEST_F(DesignSessionTest, OpeningAFileStartsCleanWithItsNameAndAnUnreadableOneIsReported) {
  AddMod("Turbo");
  // This is the fixture's Save and not the session's, so the No is there for the question that New
  // may ask about the Turbo.
  Save("mine.vlk");
  dialogs.answers = {Answer::No};
  session->New();
  std::vector<std::filesystem::path> used;
  // Set after the design was written and dropped, so `used` collects what OpenFile reports and
  // nothing from the preparation.
  session->on_file_used = [&used](const std::filesystem::path& file) { used.push_back(file); };

  session->OpenFile(InFolder("mine.vlk"));
  EXPECT_EQ(Chosen(), std::vector<std::string>{"Turbo 0"});
  EXPECT_FALSE(session->Modified());
  EXPECT_EQ(session->File(), InFolder("mine.vlk"));
  EXPECT_EQ(used, std::vector<std::filesystem::path>{InFolder("mine.vlk")});

  dialogs.messages.clear();
  session->OpenFile(InFolder("gone.vlk"));
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{InFolder("gone.vlk").string() + " cannot be opened."});
  // A failed open leaves the session with the file it had, so a later Save still goes to mine.vlk.
  EXPECT_EQ(session->File(), InFolder("mine.vlk"));
}

// The user has already agreed to lose the changes by answering No, yet a file that turns out not
// to be a design replaces nothing: the modification and its undo step both stay.
TEST_F(DesignSessionTest, AFileThatIsNoDesignLeavesTheDesignAndItsHistory) {
  AddMod("Turbo");
  folder.Write("notes.vlk", "shopping list\n");
  dialogs.answers = {Answer::No};
  session->OpenFile(InFolder("notes.vlk"));
  EXPECT_EQ(Chosen(), std::vector<std::string>{"Turbo 0"});
  EXPECT_TRUE(session->History().CanUndo());
}

// The text names Turbo twice, at level 1 and at level 2, and a design takes it once, so an entry
// is left out. The load still replaces the design and starts a new history, but the session does
// not take over the file name.
TEST_F(DesignSessionTest, AFileLoadedOnlyInPartIsAChangedDesignWithoutAFile) {
  folder.Write("twice.vlk",
               "\"Velk v1.40\"\n\"Twice\"\n\"Core\",\"Sedan\"\n\"Core\",\"Diesel\"\n\"\"\n\"\"\n0,0,0,0,0\n"
               "\"Core\",1,\"Turbo\"\n\"Core\",2,\"Turbo\"\n");
  session->OpenFile(InFolder("twice.vlk"));
  EXPECT_EQ(Text("VName"), "Twice");
  EXPECT_TRUE(session->Modified()) << "Save must not write the shortened design over the file unasked";
  EXPECT_TRUE(session->File().empty());
  EXPECT_FALSE(session->History().CanUndo());
}

// Every way a load leaves an entry out: the design is not the file's, and Save asks
// for a file rather than writing the shortened design over it.
TEST_F(DesignSessionTest, AFileWithAnEntryLeftOutIsSavedOnlyUnderANameOfItsOwn) {
  const std::string header = "\"Velk v1.40\"\n\"Part\"\n";
  const struct {
    const char* what;
    std::string lines;
    // The reply to the load's question about an entry that is not in the catalogue. The first two
    // cases share the same text and differ here: Cancel skips the modification, No takes a dummy
    // in its place.
    Answer answer;
  } cases[] = {
      {"a skipped modification",
       header + "\"Core\",\"Sedan\"\n\"Core\",\"Diesel\"\n\"\"\n\"\"\n0,0,0,0,0\n\"Nowhere\",1,\"Hover Kit\"\n",
       Answer::Cancel},
      {"a dummy modification",
       header + "\"Core\",\"Sedan\"\n\"Core\",\"Diesel\"\n\"\"\n\"\"\n0,0,0,0,0\n\"Nowhere\",1,\"Hover Kit\"\n",
       Answer::No},
      {"a skipped chassis", header + "\"Nowhere\",\"Tank\"\n\"Core\",\"Diesel\"\n\"\"\n\"\"\n0,0,0,0,0\n", Answer::Cancel},
      {"a skipped engine", header + "\"Core\",\"Sedan\"\n\"Nowhere\",\"Jet\"\n\"\"\n\"\"\n0,0,0,0,0\n", Answer::Cancel},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Asks nothing, since the pass before ended with a successful Save; that is why no answer is
    // queued for it.
    session->New();
    folder.Write("part.vlk", c.lines);
    const std::string file = ReadBytes(InFolder("part.vlk"));
    dialogs.answers = {c.answer};
    dialogs.file_requests.clear();
    session->OpenFile(InFolder("part.vlk"));
    // An empty queue shows that the load did ask and used up the reply.
    EXPECT_TRUE(dialogs.answers.empty());
    EXPECT_EQ(Text("VName"), "Part");
    EXPECT_TRUE(session->File().empty()) << "the title shows untitled";
    EXPECT_TRUE(session->Modified());
    dialogs.files = {InFolder("elsewhere.vlk").string()};
    ASSERT_TRUE(session->Save());
    EXPECT_EQ(dialogs.file_requests.size(), 1u) << "Save asks for a file name";
    // The opened file must be byte for byte what it was, while the new name receives the design as
    // loaded.
    EXPECT_EQ(ReadBytes(InFolder("part.vlk")), file);
    EXPECT_EQ(ReadBytes(InFolder("elsewhere.vlk")), StateText());
  }
}

// The factors are written in the file's fixed form: a design written under a decimal
// comma comes back the same under a point, and the other way round.
TEST_F(DesignSessionTest, RecoveryRestoresTheSameFactorsUnderTheOtherSeparator) {
  for (const char written : {',', '.'}) {
    const char read = written == ',' ? '.' : ',';
    SCOPED_TRACE(std::string("written under ") + written);
    std::vector<std::string> shown;
    {
      DecimalSeparatorScope scope(written);
      Restart(kThisProcess);
      Click("M_LuxuryC");
      ASSERT_TRUE(Model().SetScroll(Field("M_LuxuryScroll"), 230));
      Click("M_NCVC");
      session->WriteRecovery();
      ASSERT_TRUE(std::filesystem::exists(restarted->OwnFile()));
    }
    // The recovery file of a process that still runs is not offered, so the writer has to be gone
    // before the restart as 200.
    running.erase(kThisProcess);
    DecimalSeparatorScope scope(read);
    dialogs.answers = {Answer::Yes};
    Restart(200);
    session->OfferRecovery();
    // The bar counts hundredths: 230 gives 2.3, shown as "2,3" or "2.3" by the separator in force.
    // M_NCV was checked without moving its bar and shows 0.25.
    EXPECT_EQ(Text("M_Luxury"), std::string("2") + read + "3");
    EXPECT_EQ(Text("M_NCV"), std::string("0") + read + "25");
    // The number itself is checked besides its text, as a separator read wrongly could still show
    // a plausible field. Luxury is at index 3 of the multipliers.
    EXPECT_EQ(Capture(*window).multipliers[3].factor, 2.3);
    // As the same design shows when made under this separator.
    const std::string markup = Text("Markup");
    // A restored design counts as changed, so New asks and needs an answer before the same design
    // can be made by hand.
    dialogs.answers = {Answer::No};
    session->New();
    Click("M_LuxuryC");
    Model().SetScroll(Field("M_LuxuryScroll"), 230);
    Click("M_NCVC");
    EXPECT_EQ(Text("Markup"), markup);
    // Undoes the staged crash for the next pass: the process runs again and no recovery file
    // remains that could be offered.
    running[kThisProcess] = "1";
    std::filesystem::remove_all(RecoveryFolderPath());
  }
}

// A recovery file of the earlier version keeps its factors in the separator it was
// written with; it restores the same numbers under either.
TEST(RecoveryTextTest, AnEarlierFileReadsItsFactorsByTheSeparatorItWasWrittenWith) {
  const std::string lines =
      "file\t\ntime\t1765783800\nname\tN\nseating\t\nentry\t\nstrict\t0\nchecks\t0\t1\t0\t1\t0\n";
  const std::string rest =
      "bars\t25\t40\t230\t250\nown\t\t\nselected\t\ndesign\n\"Velk v1.40\"\r\n\"N\"\r\n\"\",\"\"\r\n\"\",\"\"\r\n"
      "\"\"\r\n\"\"\r\n0,0.25,0,2.3,0\r\n";
  // Tabs divide the values, which leaves the comma in "0,25" free to be the decimal mark; both
  // lines give 0.25, 0.4, 2.3 and 2.5. There are four values for five multipliers, as the first
  // has no factor, so 0.25 belongs to index 1 and 2.3 to index 3.
  for (const char* factors : {"factors\t0,25\t0,4\t2,3\t2,5\n", "factors\t0.25\t0.4\t2.3\t2.5\n"}) {
    SCOPED_TRACE(factors);
    const auto record = ReadRecoveryText("Velk recovery 1\n" + lines + factors + rest);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->state.design.multipliers[1].factor, 0.25);
    EXPECT_EQ(record->state.design.multipliers[3].factor, 2.3);
  }
}

// WriteRecovery brings the disk into line with the design and does not simply write: it makes no
// file for an unchanged design, writes one after a change, and removes it once Undo has led back
// to the unchanged state.
TEST_F(DesignSessionTest, TheRecoveryFileIsWrittenAfterAChangeAndRemovedWhenNothingIsLeft) {
  session->WriteRecovery();
  EXPECT_FALSE(std::filesystem::exists(recovery.OwnFile())) << "a design without changes needs none";
  AddMod("Turbo");
  // Due from the change until the write, so a caller can tell whether there is anything to bring
  // up to date.
  EXPECT_TRUE(session->RecoveryDue());
  session->WriteRecovery();
  EXPECT_FALSE(session->RecoveryDue());
  ASSERT_TRUE(std::filesystem::exists(recovery.OwnFile()));
  const auto record = ReadRecoveryText(folder.Read("state/" + recovery.OwnFile().filename().string()));
  ASSERT_TRUE(record);
  EXPECT_EQ(DesignStateText(record->state.design), StateText());
  session->Undo();
  session->WriteRecovery();
  EXPECT_FALSE(std::filesystem::exists(recovery.OwnFile()));
}

TEST_F(DesignSessionTest, ARestartOffersTheDesignBackAndRestoringMarksItChanged) {
  AddMod("Turbo");
  Click("LevelUp");
  Type("VName", "Racer");
  Click("Snap");
  dialogs.files = {InFolder("mine.vlk").string()};
  ASSERT_TRUE(session->SaveAs());
  // Added after SaveAs, so the crash leaves a design that has a file and also differs from it;
  // both facts must come back.
  AddMod("Winch");
  session->WriteRecovery();
  const std::vector<std::string> crashed = DesignWindow();
  running.erase(kThisProcess);  // the process died

  dialogs.messages.clear();
  dialogs.answers = {Answer::Yes};
  Restart(200);
  session->OfferRecovery();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].starts_with("The Velk did not close normally. Restore the design Racer from "))
      << dialogs.messages[0];
  EXPECT_EQ(DesignWindow(), crashed);
  EXPECT_TRUE(session->Modified());
  // The file name comes from the recovery record, so Save after a restore goes to the same file as
  // before the crash.
  EXPECT_EQ(session->File(), InFolder("mine.vlk"));
  EXPECT_FALSE(std::filesystem::exists(recovery.OwnFile()));
  // Restoring moves the design from the dead process's file to the new one's, so a second crash
  // would still leave something to recover.
  EXPECT_TRUE(std::filesystem::exists(restarted->OwnFile())) << "the design is this process's to keep now";
}

// Discarding must leave the folder empty: the leftover is deleted, and process 200 has an
// unchanged design and so writes no file of its own.
TEST_F(DesignSessionTest, DiscardingTheOfferRemovesTheFile) {
  AddMod("Turbo");
  session->WriteRecovery();
  running.clear();
  dialogs.answers = {Answer::No};
  Restart(200);
  session->OfferRecovery();
  EXPECT_TRUE(window->ChosenMods.Empty());
  EXPECT_TRUE(std::filesystem::is_empty(RecoveryFolderPath()));
}

// Unlike the tests around it, this one leaves `running` as it is, so the writer counts as alive
// and its file is neither offered nor touched.
TEST_F(DesignSessionTest, TheFileOfAProgramStillRunningIsNotOffered) {
  AddMod("Turbo");
  session->WriteRecovery();
  dialogs.messages.clear();
  Restart(200);
  session->OfferRecovery();
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(std::filesystem::exists(recovery.OwnFile()));
}

TEST_F(DesignSessionTest, ADamagedRecoveryFileIsSetAsideWithAMessage) {
  const std::filesystem::path state = RecoveryFolderPath();
  std::filesystem::create_directories(state);
  // The text of an empty record, followed by a modification line with "x" for its level: the
  // record's own lines are well formed and the fault lies in the design text.
  std::string bad_level = RecoveryText(RecoveryRecord{});
  bad_level += "\"\",x,\"Turbo\"\r\n";
  const struct {
    const char* file;
    std::string content;
  } damaged[] = {
      {"design-301.recovery", "half a line"},
      {"design-302.recovery", "Velk recovery 1\nfile\t\ntime\tsoon\ndesign\n\"Velk v1.40\"\r\n"},
      {"design-303.recovery", bad_level},
  };
  // Binary mode keeps the \r\n in the contents as written.
  for (const auto& file : damaged) std::ofstream(state / file.file, std::ios::binary) << file.content;
  running.clear();
  dialogs.messages.clear();
  Restart(200);
  session->OfferRecovery();
  ASSERT_EQ(dialogs.messages.size(), 1u) << "one message for all of them";
  for (const auto& file : damaged) {
    EXPECT_NE(dialogs.messages[0].find("The recovery file " + (state / file.file).string() +
                                       " is damaged. It was set aside as "),
              std::string::npos)
        << dialogs.messages[0];
  }
  // Counting what remains shows that each damaged file was renamed, not deleted, and that no other
  // file was made beside them.
  std::size_t left = 0;
  for (const auto& entry : std::filesystem::directory_iterator(state)) {
    EXPECT_NE(entry.path().filename().string().find(".damaged"), std::string::npos) << entry.path();
    ++left;
  }
  EXPECT_EQ(left, 3u);
  dialogs.messages.clear();
  // A further start with another id, to show that the names given to the files set aside are not
  // taken for leftovers.
  Restart(201);
  session->OfferRecovery();
  EXPECT_TRUE(dialogs.messages.empty()) << "what was set aside is not offered again";
}

TEST_F(DesignSessionTest, ManyDamagedRecoveryFilesAreToldInOneMessage) {
  const std::filesystem::path state = RecoveryFolderPath();
  std::filesystem::create_directories(state);
  for (int i = 0; i < 30; ++i)
    folder.WriteRaw("state/design-" + std::to_string(400 + i) + ".recovery", "half");
  running.clear();
  dialogs.messages.clear();
  Restart(200);
  session->OfferRecovery();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  const std::string& message = dialogs.messages[0];
  // Ten files are named on lines of their own and a closing line counts the others: eleven lines
  // have ten breaks between them, and 30 - 10 leaves the 20 of the last line.
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 10) << message;
  EXPECT_TRUE(message.ends_with("\n20 more damaged recovery files were set aside.")) << message;
}

// What was set aside is kept a while for the user to look at, then removed; files of
// earlier versions, named without the time, go by the time of their last change.
TEST_F(DesignSessionTest, WhatWasSetAsideLongAgoIsRemoved) {
  const std::filesystem::path state = RecoveryFolderPath();
  std::filesystem::create_directories(state);
  constexpr std::int64_t kDay = 24 * 60 * 60;
  const std::int64_t now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  // The limit falls between 29 and 31 days. A time in the name outranks the last change: design-5
  // was changed just now but is named 31 days back and goes, while design-6 was changed 40 days
  // ago but is named 29 days back and stays. Without a time the last change decides, and notes.txt
  // stays at any age because it is no recovery file.
  const struct {
    std::string name;
    std::int64_t age_days;  // of the last change
    bool kept;
  } files[] = {
      {"design-5.recovery.damaged-at-" + std::to_string(now - 31 * kDay), 0, false},
      {"design-6.recovery.damaged-at-" + std::to_string(now - 29 * kDay) + "-2", 40, true},
      {"design-7.recovery.damaged", 40, false},
      {"design-8.recovery.damaged-3", 1, true},
      {"notes.txt", 40, true},
  };
  for (const auto& file : files) {
    folder.WriteRaw("state/" + file.name, "set aside");
    // The file system's clock may count from another epoch than system_clock, so its own now() is
    // the base here.
    std::filesystem::last_write_time(state / file.name, std::filesystem::file_time_type::clock::now() -
                                                            std::chrono::hours(24 * file.age_days));
  }
  Restart(200);
  session->OfferRecovery();
  for (const auto& file : files)
    EXPECT_EQ(std::filesystem::exists(state / file.name), file.kept) << file.name;
  EXPECT_TRUE(dialogs.messages.empty());
}

// Inside a container every run may have the same process id, and ids come round again
// anyway: a leftover is offered whenever its writer is gone, whatever its id.
TEST_F(DesignSessionTest, EveryLeftoverWhoseWriterIsGoneIsOfferedThoughItsIdCameRound) {
  AddMod("Turbo");
  session->WriteRecovery();
  const std::string left = ReadBytes(recovery.OwnFile());
  const std::filesystem::path state = RecoveryFolderPath();
  // The part after the id tells apart two processes that had the same id. With 300 running under
  // "5", design-300-5 belongs to it and is left alone, while design-300-77 was written by an
  // earlier holder of that id and is offered.
  const struct {
    std::string name;
    bool offered;
  } files[] = {
      {recovery.OwnFile().filename().string(), true},  // this run's, found by the next with its id
      {"design-100.recovery", true},                   // named by an earlier version
      {"design-300-77.recovery", true},                // its id has gone to another process since
      {"design-300-5.recovery", false},                // its writer runs
  };
  for (const auto& file : files) folder.WriteRaw("state/" + file.name, left);
  running = {{300, "5"}};
  dialogs.messages.clear();
  // One answer more than the three offers expected, so a wrong fourth offer is answered too and
  // shows in the count.
  dialogs.answers = {Answer::No, Answer::No, Answer::No, Answer::No};
  Restart(kThisProcess);
  session->OfferRecovery();
  EXPECT_EQ(dialogs.messages.size(), 3u);
  for (const std::string& message : dialogs.messages) {
    EXPECT_TRUE(message.starts_with("The Velk did not close normally. Restore the design ")) << message;
  }
  for (const auto& file : files)
    EXPECT_EQ(std::filesystem::exists(state / file.name), !file.offered) << file.name;
}

// A leftover that is a link would be read through, and every later write would replace
// the file it leads to; the program writes only files of its own making.
TEST_F(DesignSessionTest, ALinkIsSetAsideAndNoWriteGoesThroughOne) {
  AddMod("Turbo");
  session->WriteRecovery();
  const std::string left = ReadBytes(recovery.OwnFile());
  const std::filesystem::path state = RecoveryFolderPath();
  std::filesystem::remove(recovery.OwnFile());
  // Holds a complete recovery text, so that following the link would give a design fit to restore;
  // the refusal must rest on the link and not on its contents.
  folder.WriteRaw("elsewhere.txt", left);
  folder.WriteRaw("other.txt", "the user's own file");
  std::filesystem::create_symlink(InFolder("elsewhere.txt"), state / "design-301.recovery");
  running.clear();
  dialogs.messages.clear();
  // Yes is ready, so that an offer made by mistake would restore the Turbo and fail the check for
  // an empty design.
  dialogs.answers = {Answer::Yes};
  Restart(200);
  session->OfferRecovery();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].starts_with(
      "The recovery file " + (state / "design-301.recovery").string() + " is damaged. It was set aside as "))
      << dialogs.messages[0];
  EXPECT_TRUE(window->ChosenMods.Empty()) << "nothing was restored from the link";
  std::size_t links = 0;
  // is_symlink looks at the entry itself, so a renamed link still counts as one, whereas a copy of
  // its contents would not.
  for (const auto& entry : std::filesystem::directory_iterator(state)) links += entry.is_symlink();
  EXPECT_EQ(links, 1u) << "the link itself is set aside";

  // The second half is about writing: with a link in the place of the process's own file, the
  // write must replace the link and leave its target alone.
  std::filesystem::create_symlink(InFolder("other.txt"), restarted->OwnFile());
  AddMod("Winch");
  session->WriteRecovery();
  EXPECT_FALSE(session->RecoveryFailure());
  EXPECT_EQ(ReadBytes(InFolder("elsewhere.txt")), left);
  EXPECT_EQ(ReadBytes(InFolder("other.txt")), "the user's own file");
  // symlink_status does not follow links, so a regular file here means that the link is gone;
  // plain status would report the target.
  EXPECT_EQ(std::filesystem::symlink_status(restarted->OwnFile()).type(),
            std::filesystem::file_type::regular);
}

TEST_F(DesignSessionTest, ARecoveryFileThatCannotBeWrittenIsToldOnceAndTheWorkGoesOn) {
  const std::filesystem::path state = RecoveryFolderPath();
  const struct {
    const char* what;
    // Puts the obstacle in place. It gets the path of the process's own file, which is known once
    // Restart has run.
    std::function<void(const std::filesystem::path& own_file)> block;
  } cases[] = {
      {"a file in the folder's place",
       [&](const std::filesystem::path&) { folder.WriteRaw("state", "a file"); }},
      {"a folder in the file's place",
       [](const std::filesystem::path& own_file) { std::filesystem::create_directories(own_file); }},
  };
  long id = 200;
  for (const auto& c : cases) {
    // remove_all takes away a file as well as a folder, which matters here because the first case
    // leaves a plain file under this name.
    std::filesystem::remove_all(state);
    Restart(++id);
    c.block(restarted->OwnFile());
    dialogs.messages.clear();
    AddMod("Turbo");
    // Both writes fail, but the message comes once; RecoveryFailure goes on telling the state
    // after that.
    session->WriteRecovery();
    AddMod("Winch");
    session->WriteRecovery();
    ASSERT_EQ(dialogs.messages.size(), 1u) << c.what;
    EXPECT_TRUE(dialogs.messages[0].starts_with("Crash recovery is off: ")) << dialogs.messages[0];
    EXPECT_TRUE(session->RecoveryFailure()) << c.what;
    EXPECT_EQ(window->Field("Mods").rows.size(), 2u) << "the work goes on";

    // With the obstacle gone, the next write makes the folder and the file again and clears the
    // failure, without a further message.
    std::filesystem::remove_all(state);
    session->WriteRecovery();
    EXPECT_FALSE(session->RecoveryFailure()) << c.what;
    EXPECT_TRUE(std::filesystem::is_regular_file(restarted->OwnFile())) << c.what;
    EXPECT_EQ(dialogs.messages.size(), 1u) << c.what;
  }
}

TEST(RecoveryTextTest, ARecordReadsBackAsItWasWritten) {
  RecoveryRecord record;
  // A tab divides name from value in the record's lines, so one inside a value must be written in
  // another form to come back whole.
  record.file = "/home/ann/cars/tab\there.vlk";
  record.time = 1765783800;
  Design& design = record.state.design;
  design.chassis = {"Core", "Sedan"};
  design.engine = {"Core", "Diesel"};
  design.mods = {{"Core", 2, "Turbo"}, {"Extra", -1, "Winch"}};
  // Quotes, a backslash and control characters would each break the quoted text or be lost if
  // written as they are; the line break in the seating would do the same to a format read by
  // lines.
  design.name = "Racer \"R\"\\\x1b[31m\x7f";
  design.seating = "line\nbreak";
  design.entry = "";
  design.strict = 1;
  // Check, factor and bar are kept apart: the fourth has the factor 1.5 beside a bar at 200, so a
  // reader that worked one out from the other would fail here. The first has no factor at all,
  // which must not come back as zero.
  design.multipliers = {{{1, std::nullopt, 0}, {0, 0.25, 25}, {1, 0.4, 40}, {0, 1.5, 200}, {1, 3, 300}}};
  record.state.own.seating = "line\nbreak";
  record.state.selected = "Turbo";
  const auto read = ReadRecoveryText(RecoveryText(record));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->file, record.file);
  EXPECT_EQ(read->time, record.time);
  // Equal texts would not show a field that the text leaves out; the comparison of the states
  // after it does.
  EXPECT_EQ(RecoveryText(*read), RecoveryText(record));
  EXPECT_EQ(read->state, record.state);
}

}  // namespace
}  // namespace velk::test

#include "files/design_session.h"

#include <chrono>
#include <utility>

#include "catalogue/file_bytes.h"
#include "files/design_file.h"
#include "workspace/design_apply.h"
#include "workspace/design_editor.h"
#include "workspace/variant_name.h"

namespace velk {

DesignSession::DesignSession(DesignEditor& window, const RecoveryFolder* recovery)
    : window_(window), dialogs_(window.Dialogs()), recovery_(recovery) {
  window_.Window().SetSettledObserver([this](const Control& control, bool continuous) {
    // Told from the end of the model's own change: a step that cannot be recorded (no
    // memory left) is lost, and the user's action stands.
    try {
      Settled(continuous ? control.name : std::string());
    } catch (const std::exception&) {
    }
  });
}

DesignSession::~DesignSession() { window_.Window().SetSettledObserver(nullptr); }

void DesignSession::StartUp() {
  {
    const WindowModel::Batch batch(window_.Window());
    window_.StartUp();
  }
  StartHistory({}, true);
}

void DesignSession::Settled(const std::string& continuous_key) {
  DesignState shown = CaptureDesign(window_);
  // A design put back short stays the step it was meant to be until the user changes it.
  if (ShowsLeftOut(shown)) return;
  const bool was_modified = Modified();
  const std::string undo = history_.UndoLabel();
  const std::size_t size = history_.Size();
  left_out_.reset();
  history_.Record(std::move(shown), continuous_key);
  if (Modified() != was_modified || undo != history_.UndoLabel() || size != history_.Size() ||
      !continuous_key.empty()) {
    recovery_due_ = true;
    Changed();
  }
}

bool DesignSession::Modified() const {
  return left_out_ || !clean_ || clean_->design != history_.Current().design;
}

bool DesignSession::ShowsLeftOut(const DesignState& shown) const {
  return left_out_ && shown.design == left_out_->shown.design;
}

// A design short of what it names is no file's: Save asks for a name until a later
// put-back makes it the file's design again.
void DesignSession::PutBack(const DesignState& wanted, const std::vector<std::string>& left_out,
                            bool new_step) {
  DesignState shown = CaptureDesign(window_);
  if (left_out.empty()) {
    left_out_.reset();
  } else {
    left_out_ = LeftOut{wanted, shown};
  }
  if (new_step) {
    history_.Record(std::move(shown));
  } else if (!left_out_) {
    history_.ReplaceCurrent(std::move(shown));
  }
  if (left_out_) {
    if (!file_.empty()) detached_file_ = std::exchange(file_, {});
  } else if (!detached_file_.empty() && clean_ && clean_->design == history_.Current().design) {
    file_ = std::exchange(detached_file_, {});
  }
  recovery_due_ = true;
  Changed();
}

void DesignSession::Changed() {
  if (on_change) on_change();
}

void DesignSession::StartHistory(std::filesystem::path file, bool clean) {
  history_.Start(CaptureDesign(window_));
  file_ = std::move(file);
  left_out_.reset();
  detached_file_.clear();
  if (clean) {
    clean_ = history_.Current();
    if (recovery_) recovery_->Remove();
  } else {
    clean_.reset();
  }
  recovery_due_ = true;
  Changed();
}

bool DesignSession::MayDrop(bool* asked) {
  if (asked) *asked = false;
  if (!Modified()) return true;
  if (asked) *asked = true;
  switch (dialogs_.AskSaveChanges("Save the changes to " + Name() + "?")) {
    case Answer::Yes:
      return Save();
    case Answer::No:
      if (recovery_) recovery_->Remove();
      return true;
    default:
      return false;
  }
}

void DesignSession::New() {
  if (!MayDrop()) return;
  {
    const WindowModel::Batch batch(window_.Window());
    window_.NewDesign();
  }
  StartHistory({}, true);
}

void DesignSession::Open() {
  if (!MayDrop()) return;
  std::optional<std::filesystem::path> file;
  {
    const WindowModel::Batch batch(window_.Window());
    file = ChooseDesignToOpen(window_);
    if (!file) RefreshBookFilters(window_);
  }
  if (file) {
    LoadChosen(*file);
  } else {
    Settled({});
  }
}

void DesignSession::OpenFile(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    dialogs_.Message(file.string() + " cannot be opened.");
    return;
  }
  if (!MayDrop()) return;
  window_.remembered_file_name = file.string();
  LoadChosen(file);
}

// A load that stopped and left the window as it was changes nothing; one that stopped
// partway, or passed over an entry or put a dummy in its place, leaves a design that is
// not the file's, to be saved under a name of its own.
void DesignSession::LoadChosen(const std::filesystem::path& file) {
  DesignFileResult result;
  {
    const WindowModel::Batch batch(window_.Window());
    result = OpenDesignFile(window_, file);
  }
  if (result.Whole()) {
    StartHistory(file, true);
    if (on_file_used) on_file_used(file);
  } else if (Capture(window_) == history_.Current().design) {
    Settled({});
  } else {
    StartHistory({}, false);
  }
}

bool DesignSession::SaveTo(const std::filesystem::path& file) {
  {
    const WindowModel::Batch batch(window_.Window());
    window_.CommitPendingLevel();  // the file holds what the window shows
  }
  const DesignFileResult result = SaveDesign(window_, file);
  if (!result.done) {
    dialogs_.Message(result.reason);
    return false;
  }
  // What a put-back left out is no part of the design saved.
  left_out_.reset();
  detached_file_.clear();
  history_.Record(CaptureDesign(window_));
  file_ = file;
  clean_ = history_.Current();
  if (recovery_) recovery_->Remove();
  if (on_file_used) on_file_used(file);
  Changed();
  return true;
}

bool DesignSession::Save() {
  if (file_.empty()) return SaveAs();
  return SaveTo(file_);
}

bool DesignSession::SaveAs() {
  const std::optional<std::filesystem::path> file = ChooseDesignToSave(window_);
  return file && SaveTo(*file);
}

// Nothing of the source's file stays with the variant: a Save must not write over it.
void DesignSession::DuplicateAsVariant() {
  Run([this] { window_.Window().SetText(window_.Controls().VName, VariantName(Name())); });
  file_.clear();
  detached_file_.clear();
  clean_.reset();
  recovery_due_ = true;
  Changed();
}

// With changes, the question about them is the only one: the book manager's own
// question is asked only when nothing else was.
bool DesignSession::ManageBooks() {
  bool asked = false;
  if (!MayDrop(&asked)) return false;
  {
    const WindowModel::Batch batch(window_.Window());
    if (asked) {
      window_.RunBookManager();
    } else if (!window_.ManageBooks()) {
      return false;
    }
  }
  StartHistory({}, true);
  return true;
}

std::vector<std::string> DesignSession::ReloadCatalogue() {
  return Reload([this](const DesignState& wanted) { return ReloadKeepingDesign(window_, wanted); });
}

std::vector<std::string> DesignSession::ReloadCatalogue(Catalogue read) {
  return Reload(
      [this, &read](const DesignState& wanted) { return ReloadKeepingDesign(window_, wanted, std::move(read)); });
}

std::vector<std::string> DesignSession::Reload(
    const std::function<std::vector<std::string>(const DesignState& wanted)>& reload) {
  DesignState shown = CaptureDesign(window_);
  const DesignState wanted = ShowsLeftOut(shown) ? left_out_->wanted : std::move(shown);
  std::vector<std::string> left_out = reload(wanted);
  PutBack(wanted, left_out, true);
  return left_out;
}

void DesignSession::Run(const std::function<void()>& command) {
  {
    const WindowModel::Batch batch(window_.Window());
    command();
  }
  Settled({});
}

bool DesignSession::Close() {
  if (!MayDrop()) return false;
  if (recovery_) recovery_->Remove();
  recovery_due_ = false;
  return true;
}

std::vector<std::string> DesignSession::Undo() {
  return history_.CanUndo() ? RestoreStep(history_.Undo()) : std::vector<std::string>();
}

std::vector<std::string> DesignSession::Redo() {
  return history_.CanRedo() ? RestoreStep(history_.Redo()) : std::vector<std::string>();
}

// The restored window is the step's state from now on, with whatever a recalculation
// of today's catalogue made of it; a step put back short keeps what was left out.
std::vector<std::string> DesignSession::RestoreStep(const DesignState& state) {
  std::vector<std::string> left_out = RestoreDesign(window_, state);
  PutBack(state, left_out, false);
  return left_out;
}

std::vector<std::string> DesignSession::OfferRecovery() {
  if (!recovery_) return {};
  // The file offered is this process's own while the question is open; a write that
  // fell due meanwhile must not replace it.
  offering_ = true;
  recovery_->RemoveOldSetAside();
  std::vector<std::string> set_aside;
  std::vector<std::string> left_out = OfferLeftovers(set_aside);
  offering_ = false;
  TellSetAside(set_aside);
  return left_out;
}

// However many there are, the user is told of them at once, and the window is free.
void DesignSession::TellSetAside(const std::vector<std::string>& set_aside) {
  if (set_aside.empty()) return;
  std::string message;
  for (std::size_t i = 0; i < set_aside.size() && i < kSetAsideNamed; ++i) {
    message += (message.empty() ? "" : "\n") + set_aside[i];
  }
  if (set_aside.size() > kSetAsideNamed) {
    message += "\n" + std::to_string(set_aside.size() - kSetAsideNamed) +
               " more damaged recovery files were set aside.";
  }
  dialogs_.Message(message);
}

std::vector<std::string> DesignSession::OfferLeftovers(std::vector<std::string>& set_aside) {
  for (const std::filesystem::path& leftover : recovery_->Leftovers()) {
    const RecoveryFolder::Claim claim = recovery_->Take(leftover);
    if (claim == RecoveryFolder::Claim::kTakenElsewhere) continue;
    std::optional<RecoveryRecord> record;
    if (claim == RecoveryFolder::Claim::kTaken) {
      std::string failure;
      const std::optional<std::string> content = ReadFileBytes(recovery_->OwnFile(), failure);
      if (content) record = ReadRecoveryText(*content);
    }
    if (!record) {
      const std::filesystem::path aside =
          recovery_->SetAside(claim == RecoveryFolder::Claim::kTaken ? recovery_->OwnFile() : leftover);
      set_aside.push_back("The recovery file " + leftover.string() + " is damaged. It was set aside as " +
                          aside.string() + ".");
      continue;
    }
    if (!dialogs_.AskRestore("The Velk did not close normally. Restore the design " + record->state.design.name +
                             " from " + RecoveryTimeText(record->time) + "?")) {
      recovery_->Remove();
      continue;
    }
    std::vector<std::string> left_out;
    {
      const WindowModel::Batch batch(window_.Window());
      left_out = RestoreDesign(window_, record->state);
    }
    StartHistory(record->file, false);
    if (!left_out.empty()) PutBack(record->state, left_out, false);
    return left_out;
  }
  return {};
}

void DesignSession::WriteRecovery() {
  if (!recovery_ || offering_) return;
  recovery_due_ = false;
  if (!Modified()) {
    recovery_->Remove();
    return;
  }
  RecoveryRecord record;
  record.file = file_.string();
  record.time = std::chrono::duration_cast<std::chrono::seconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count();
  // A design put back short is kept whole, as it was meant.
  record.state = left_out_ ? left_out_->wanted : history_.Current();
  // A recovery file that cannot be written must not stop the user's work: the user is
  // told once, and the next change tries again.
  const bool was_failing = recovery_failure_.has_value();
  recovery_failure_ = recovery_->Write(record);
  if (recovery_failure_ && !recovery_failure_told_) {
    recovery_failure_told_ = true;
    dialogs_.Message("Crash recovery is off: " + *recovery_failure_ +
                     ". The Velk goes on without it; save the design to keep it.");
  }
  if (recovery_failure_.has_value() != was_failing) Changed();
}

}  // namespace velk

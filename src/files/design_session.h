// The design as the user works on it: which file it belongs to, whether it has changes
// that are not saved, its undo and redo history and its recovery file. The commands that
// would drop a design with unsaved changes ask first; every user action that changes the
// design is one step of the history.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "files/design_history.h"
#include "files/recovery.h"

namespace velk {

class DesignEditor;
class UserDialogs;

class DesignSession {
 public:
  // The damaged recovery files named in the message one by one; the rest are counted.
  static constexpr std::size_t kSetAsideNamed = 10;

  // Listens to the window's settled actions until destroyed; the recovery folder may
  // be null (nothing is written then).
  DesignSession(DesignEditor& window, const RecoveryFolder* recovery = nullptr);
  ~DesignSession();
  DesignSession(const DesignSession&) = delete;
  DesignSession& operator=(const DesignSession&) = delete;

  // Start-up as one action, starting the history of the design it shows.
  void StartUp();

  // The File menu. Each command that drops the design asks first when it has changes.
  void New();
  void Open();
  // Opens a file chosen elsewhere (a recent file, the command line, a file dropped on
  // the window); a file that cannot be read is reported and nothing is asked.
  void OpenFile(const std::filesystem::path& file);
  // Writes the design to its file, or asks for one as Save As does when it has none.
  bool Save();
  bool SaveAs();
  // The window keeps the design as a variant of its own: the same design under a name
  // that counts on from the source's, bound to no file, as one step of the history.
  void DuplicateAsVariant();
  // Whether the catalogue was read again: not when the user cancelled or answered No.
  bool ManageBooks();
  // Reads the catalogue again and puts the design back, asking nothing: the chosen
  // modifications, levels and multipliers stay, and so do the books read on demand and
  // the dummy entries. A reload that changes the design is a step of its own. Gives what
  // the design named that the catalogue no longer holds, which was left out: while
  // anything is, the design is bound to no file, and the next reload that finds it again
  // puts it back, unless the design was changed meanwhile (undo still brings it back).
  std::vector<std::string> ReloadCatalogue();
  // The same with a catalogue that ReadCatalogue read beforehand, on any thread.
  std::vector<std::string> ReloadCatalogue(Catalogue read);
  // Runs a command that does not drop the design as one action.
  void Run(const std::function<void()>& command);
  // Whether the window may close; a design with changes is asked about first. A window
  // that closes leaves no recovery file.
  bool Close();

  // Each puts a step back quietly and gives what it had to leave out; the step itself
  // keeps it.
  std::vector<std::string> Undo();
  std::vector<std::string> Redo();
  const DesignHistory& History() const { return history_; }

  bool Modified() const;
  const std::filesystem::path& File() const { return file_; }
  std::string Name() const { return history_.Current().design.name; }

  // Offers back, one after the other, the designs of earlier runs that did not close
  // normally, until one is restored; the damaged ones are set aside and named in one
  // message, and what was set aside long ago is removed. Gives what the restored design
  // named that the catalogue lacks, which was left out.
  std::vector<std::string> OfferRecovery();
  // Whether a change waits to be written to the recovery file.
  bool RecoveryDue() const { return recovery_due_; }
  // Writes the recovery file, or removes it when nothing is left to recover.
  void WriteRecovery();
  // Why the last recovery file could not be written; nothing while writing works.
  const std::optional<std::string>& RecoveryFailure() const { return recovery_failure_; }

  // Told after every action that may have changed the title, the Edit menu or the
  // recovery file.
  std::function<void()> on_change;
  // Told of every design file opened or saved, for the recent files.
  std::function<void(const std::filesystem::path&)> on_file_used;

 private:
  void Settled(const std::string& continuous_key);
  // The design as meant put back after reload read the catalogue again.
  std::vector<std::string> Reload(
      const std::function<std::vector<std::string>(const DesignState& wanted)>& reload);
  // Asks before the design is dropped; false when the user cancelled or a save failed.
  // asked tells whether there was a question.
  bool MayDrop(bool* asked = nullptr);
  // A new history for the design the window now shows.
  void StartHistory(std::filesystem::path file, bool clean);
  bool SaveTo(const std::filesystem::path& file);
  void LoadChosen(const std::filesystem::path& file);
  void Changed();
  // The files set aside so far are added to set_aside, each as a line of the message.
  std::vector<std::string> OfferLeftovers(std::vector<std::string>& set_aside);
  void TellSetAside(const std::vector<std::string>& set_aside);
  std::vector<std::string> RestoreStep(const DesignState& state);
  // After a design was put back as wanted, with left_out what the catalogue lacked.
  // The history gets a step of its own for it, or the current step is brought up to
  // date; a step put back short stays as it was.
  void PutBack(const DesignState& wanted, const std::vector<std::string>& left_out, bool new_step);
  // Whether the window still shows the design as the last put-back left it short.
  bool ShowsLeftOut(const DesignState& shown) const;

  DesignEditor& window_;
  UserDialogs& dialogs_;
  const RecoveryFolder* recovery_;
  DesignHistory history_;
  std::filesystem::path file_;
  // The design as nothing of it would be lost: as its file holds it, or as New made it;
  // nothing for a design restored from a crash or loaded only in part.
  std::optional<DesignState> clean_;
  // The design as a put-back meant it and as it showed it, while entries were left out.
  struct LeftOut {
    DesignState wanted;
    DesignState shown;
  };
  std::optional<LeftOut> left_out_;
  // The file of a design that was left short, bound again once it is whole.
  std::filesystem::path detached_file_;
  bool recovery_due_ = false;
  bool offering_ = false;
  std::optional<std::string> recovery_failure_;
  bool recovery_failure_told_ = false;
};

}  // namespace velk

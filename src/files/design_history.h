// The design's undo and redo history: the state after every step, each named by what it
// changed. It keeps the states only; putting one back into the window is the caller's.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "files/design_state.h"

namespace velk {

class DesignHistory {
 public:
  // The oldest steps go once the history holds this many.
  static constexpr std::size_t kMaxSteps = 500;

  // A new history whose only state is the one given.
  void Start(DesignState state);

  // The state after a user's action. A state of the same design only brings the current
  // one up to date (a selection, the user's own texts). The steps of one continuous
  // change, named by the same key (a text typed, a bar dragged), make one step; any
  // other action ends it. A new step drops what could have been redone.
  void Record(DesignState state, const std::string& continuous_key = {});

  const DesignState& Current() const { return steps_[current_].state; }
  bool CanUndo() const { return current_ > 0; }
  bool CanRedo() const { return current_ + 1 < steps_.size(); }
  // What undo and redo would change back or again ("add Armour Plating"); empty if nothing.
  std::string UndoLabel() const;
  std::string RedoLabel() const;
  // Moves a step back or forth and gives the state to restore; the caller checks first.
  const DesignState& Undo();
  const DesignState& Redo();
  // The current state as the window shows it after a restore.
  void ReplaceCurrent(DesignState state) { steps_[current_].state = std::move(state); }
  std::size_t Size() const { return steps_.size(); }

 private:
  struct Step {
    std::string label;
    DesignState state;
  };
  std::deque<Step> steps_{Step{}};
  std::size_t current_ = 0;
  std::string continuous_key_;
};

}  // namespace velk

// The design's undo and redo history: the state after every step, each named by what it
// changed. It keeps the states only; putting one back into the window is the caller's.
// A step keeps only what it changed: the texts and the modification list that equal the
// step before's are shared with it, so that a large design costs its size once.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "workspace/design_state.h"

namespace velk {

class DesignHistory {
 public:
  // The oldest steps go once the history holds this many, or holds more than this many
  // bytes of its own; the current step always stays.
  static constexpr std::size_t kMaxSteps = 500;
  static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;

  // Until the first Start, the history holds one empty state, so that a change recorded
  // before it is a step like any other.
  DesignHistory() { Start({}); }
  // A new history whose only state is the one given.
  void Start(DesignState state);

  // The state after a user's action. A state of the same design only brings the current
  // one up to date (a selection, the user's own texts). The steps of one continuous
  // change, named by the same key (a text typed, a bar dragged), make one step; any
  // other action ends it. A new step drops what could have been redone.
  void Record(DesignState state, const std::string& continuous_key = {});

  const DesignState& Current() const { return current_state_; }
  bool CanUndo() const { return current_ > 0; }
  bool CanRedo() const { return current_ + 1 < steps_.size(); }
  // What undo and redo would change back or again ("add Armour Plating"); empty if nothing.
  std::string UndoLabel() const;
  std::string RedoLabel() const;
  // Moves a step back or forth and gives the state to restore; the caller checks first.
  const DesignState& Undo();
  const DesignState& Redo();
  // The current state as the window shows it after a restore.
  void ReplaceCurrent(DesignState state);
  std::size_t Size() const { return steps_.size(); }
  // The bytes the steps hold of their own (texts and modification lists, each counted once).
  std::size_t Bytes() const { return bytes_; }

 private:
  // A text or the modification list, shared between steps that hold the same.
  template <typename Value>
  struct Part {
    std::shared_ptr<const Value> value;
    std::size_t bytes = 0;
  };
  struct Stored {
    Part<std::string> name, seating, entry, seating_own, entry_own;
    Part<std::vector<DesignModification>> mods;
    Design small;  // the rest of the design, with empty texts and no modifications
    std::string selected;
  };
  struct Step {
    std::string label;
    Stored stored;
  };

  // The state kept, sharing with the like steps what equals theirs.
  static Stored Store(DesignState state, const Stored* like, const Stored* other_like);
  static DesignState Load(const Stored& stored);
  // The bytes of a step that it does not share with the one before (none: the first).
  static std::size_t OwnBytes(const Stored& stored, const Stored* before);
  void Push(std::string label, DesignState state);
  void SetCurrent(std::size_t index);
  void Trim();
  void Count();

  std::deque<Step> steps_;
  std::size_t current_ = 0;
  DesignState current_state_;
  std::string continuous_key_;
  std::size_t bytes_ = 0;
};

}  // namespace velk

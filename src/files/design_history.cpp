/*
 * Holds the design's states as a row of steps with an index to the current one. Start puts in the
 * first step and Trim never removes the current one, so the row is never empty. Record decides
 * whether a state updates the current step, extends it or becomes a new one. Store splits a state
 * into parts that steps can share, and Load puts it together again; current_state_ keeps the
 * current step's state whole, so that reading it needs no Load.
 */
#include "files/design_history.h"

namespace velk {
namespace {

// Capacity is counted rather than length, as it is the memory that the text holds on to.
std::size_t BytesOf(const std::string& text) { return text.capacity(); }
std::size_t BytesOf(const std::vector<DesignModification>& mods) {
  std::size_t bytes = mods.capacity() * sizeof(DesignModification);
  for (const DesignModification& mod : mods) bytes += mod.book.capacity() + mod.name.capacity();
  return bytes;
}

// The value in a part of its own, or a like part when that holds the same value.
template <typename Value, typename Part>
Part Shared(Value value, const Part* like, const Part* other_like) {
  // Either part may be null, as for the first step. A match copies the pointer and its byte count,
  // not the value.
  for (const Part* part : {like, other_like}) {
    if (part && part->value && *part->value == value) return *part;
  }
  Part part;
  // Measured before the move below, which takes the buffer away from value.
  part.bytes = BytesOf(value);
  part.value = std::make_shared<const Value>(std::move(value));
  return part;
}

// Compares pointers, not contents: equal texts held in two separate parts are both counted.
template <typename Part>
std::size_t Unshared(const Part& part, const Part* before) {
  return before && before->value == part.value ? 0 : part.bytes;
}

}  // namespace

DesignHistory::Stored DesignHistory::Store(DesignState state, const Stored* like, const Stored* other_like) {
  Design& design = state.design;
  Stored stored;
  // Moves the value out even when it is passed by name. From then on the text is to be read from
  // the stored part, as the comparisons with the user's own texts do, and no longer from design.
  auto part = [&](auto member, auto&& value) {
    return Shared(std::move(value), like ? &(like->*member) : nullptr, other_like ? &(other_like->*member) : nullptr);
  };
  stored.name = part(&Stored::name, design.name);
  stored.seating = part(&Stored::seating, design.seating);
  stored.entry = part(&Stored::entry, design.entry);
  // The user's own text is most often the very text shown: it is held once.
  stored.seating_own = state.own.seating == *stored.seating.value
                           ? stored.seating
                           : part(&Stored::seating_own, state.own.seating);
  stored.entry_own =
      state.own.entry == *stored.entry.value ? stored.entry : part(&Stored::entry_own, state.own.entry);
  stored.mods = part(&Stored::mods, design.mods);
  // Emptied with their memory (a cleared text keeps its buffer): a text held in a part
  // must not stay behind in the small design as well.
  for (std::string* text : {&design.name, &design.seating, &design.entry}) std::string().swap(*text);
  std::vector<DesignModification>().swap(design.mods);
  stored.small = std::move(design);
  stored.selected = std::move(state.selected);
  return stored;
}

// Copies the values out of the parts, so that a change to the result cannot reach other steps that
// share them.
DesignState DesignHistory::Load(const Stored& stored) {
  DesignState state{stored.small, {}, stored.selected};
  state.design.name = *stored.name.value;
  state.design.seating = *stored.seating.value;
  state.design.entry = *stored.entry.value;
  state.own = {*stored.seating_own.value, *stored.entry_own.value};
  state.design.mods = *stored.mods.value;
  return state;
}

// An own text that shares the part of the shown text adds nothing, because the shown text is
// already counted. A step that changed only the name adds the new name but no bytes for its
// modification list.
std::size_t DesignHistory::OwnBytes(const Stored& stored, const Stored* before) {
  return sizeof(Step) + stored.selected.capacity() + stored.small.chassis.book.capacity() +
         stored.small.chassis.name.capacity() + stored.small.engine.book.capacity() +
         stored.small.engine.name.capacity() + Unshared(stored.name, before ? &before->name : nullptr) +
         Unshared(stored.seating, before ? &before->seating : nullptr) +
         Unshared(stored.entry, before ? &before->entry : nullptr) +
         (stored.seating_own.value == stored.seating.value
              ? 0
              : Unshared(stored.seating_own, before ? &before->seating_own : nullptr)) +
         (stored.entry_own.value == stored.entry.value
              ? 0
              : Unshared(stored.entry_own, before ? &before->entry_own : nullptr)) +
         Unshared(stored.mods, before ? &before->mods : nullptr);
}

// Counted afresh because a step's share depends on the one before it: if two steps share a list of
// 1000 bytes, the first carries them, and once it is dropped the second does.
void DesignHistory::Count() {
  bytes_ = 0;
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    bytes_ += OwnBytes(steps_[i].stored, i > 0 ? &steps_[i - 1].stored : nullptr);
  }
}

void DesignHistory::SetCurrent(std::size_t index) {
  current_ = index;
  current_state_ = Load(steps_[current_].stored);
}

void DesignHistory::Start(DesignState state) {
  steps_.clear();
  // Store works on a copy, so state is still whole for the move into current_state_.
  steps_.push_back({{}, Store(state, nullptr, nullptr)});
  current_ = 0;
  current_state_ = std::move(state);
  continuous_key_.clear();
  Count();
}

void DesignHistory::ReplaceCurrent(DesignState state) {
  // Shared with the step before where it can be, else with the step as it was, whose
  // parts the step after may share.
  const Stored* before = current_ > 0 ? &steps_[current_ - 1].stored : nullptr;
  // The new parts are complete before the assignment lets go of the old ones that Store compares
  // with.
  steps_[current_].stored = Store(state, before, &steps_[current_].stored);
  current_state_ = std::move(state);
  Count();
}

// The current step has to be the last one, which Record ensures by erasing the steps behind it.
// The bytes are not counted here; the Trim that follows does it.
void DesignHistory::Push(std::string label, DesignState state) {
  Stored stored = Store(state, &steps_[current_].stored, nullptr);
  steps_.push_back({std::move(label), std::move(stored)});
  ++current_;
  current_state_ = std::move(state);
}

// The oldest steps go first; the current one stays whatever it holds.
void DesignHistory::Trim() {
  Count();
  // One state more than kMaxSteps is allowed, because the oldest is only the start: 501 states
  // give 500 undos. A single state over the byte limit stays.
  while (current_ > 0 && (steps_.size() > kMaxSteps + 1 || bytes_ > kMaxBytes)) {
    steps_.pop_front();
    --current_;
    Count();
  }
}

void DesignHistory::Record(DesignState state, const std::string& continuous_key) {
  // A step is extended only if the key is the same, a step before it exists to compare with, and
  // nothing could be redone.
  const bool continues = !continuous_key.empty() && continuous_key == continuous_key_ && current_ > 0 &&
                         current_ + 1 == steps_.size();
  continuous_key_ = continuous_key;
  if (continues) {
    // Compared with the state before the whole change: three letters typed under one key make one
    // step, whose label covers all three.
    const DesignState before = Load(steps_[current_ - 1].stored);
    if (before.design == state.design) {
      // Typed and taken back again: the step changed nothing after all.
      steps_.pop_back();
      --current_;
      // The current step is now an earlier one, and the next change under the same key must not be
      // merged into it.
      continuous_key_.clear();
      ReplaceCurrent(std::move(state));
      return;
    }
    steps_[current_].label = DescribeChange(before, state);
    ReplaceCurrent(std::move(state));
    // No step was added, but the extended one may have grown past the byte limit.
    Trim();
    return;
  }
  // Returns before the erase below, so a mere selection after an undo keeps the steps that can be
  // redone.
  if (Current().design == state.design) {
    continuous_key_.clear();  // a step that changed nothing continues nothing
    ReplaceCurrent(std::move(state));
    return;
  }
  steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(current_) + 1, steps_.end());
  // Taken before Push, which changes what Current gives and empties state.
  std::string label = DescribeChange(Current(), state);
  Push(std::move(label), std::move(state));
  Trim();
}

// A label belongs to the step that its change led to, so undo names the current step and redo the
// one after it.
std::string DesignHistory::UndoLabel() const { return CanUndo() ? steps_[current_].label : std::string(); }

std::string DesignHistory::RedoLabel() const { return CanRedo() ? steps_[current_ + 1].label : std::string(); }

const DesignState& DesignHistory::Undo() {
  continuous_key_.clear();
  // Needs CanUndo to hold: current_ is unsigned, and 0 - 1 would wrap round to a huge index.
  SetCurrent(current_ - 1);
  return current_state_;
}

const DesignState& DesignHistory::Redo() {
  // Without this, typing on under the old key after a redo to the last step would be merged into
  // that step.
  continuous_key_.clear();
  SetCurrent(current_ + 1);
  return current_state_;
}

}  // namespace velk

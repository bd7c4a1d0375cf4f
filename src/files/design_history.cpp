#include "files/design_history.h"

namespace velk {

void DesignHistory::Start(DesignState state) {
  steps_.clear();
  steps_.push_back({{}, std::move(state)});
  current_ = 0;
  continuous_key_.clear();
}

void DesignHistory::Record(DesignState state, const std::string& continuous_key) {
  const bool continues = !continuous_key.empty() && continuous_key == continuous_key_ && current_ > 0 &&
                         current_ + 1 == steps_.size();
  continuous_key_ = continuous_key;
  if (continues) {
    const DesignState& before = steps_[current_ - 1].state;
    if (SameDesign(before, state)) {
      // Typed and taken back again: the step changed nothing after all.
      steps_.pop_back();
      --current_;
      steps_[current_].state = std::move(state);
      continuous_key_.clear();
      return;
    }
    steps_[current_].label = DescribeChange(before, state);
    steps_[current_].state = std::move(state);
    return;
  }
  if (SameDesign(Current(), state)) {
    steps_[current_].state = std::move(state);
    continuous_key_.clear();  // a step that changed nothing continues nothing
    return;
  }
  steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(current_) + 1, steps_.end());
  std::string label = DescribeChange(Current(), state);
  steps_.push_back({std::move(label), std::move(state)});
  ++current_;
  if (steps_.size() > kMaxSteps + 1) {
    steps_.pop_front();
    --current_;
  }
}

std::string DesignHistory::UndoLabel() const { return CanUndo() ? steps_[current_].label : std::string(); }

std::string DesignHistory::RedoLabel() const { return CanRedo() ? steps_[current_ + 1].label : std::string(); }

const DesignState& DesignHistory::Undo() {
  continuous_key_.clear();
  return steps_[--current_].state;
}

const DesignState& DesignHistory::Redo() {
  continuous_key_.clear();
  return steps_[++current_].state;
}

}  // namespace velk

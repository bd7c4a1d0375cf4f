// What fits, live in the window: after every change of the design the previews of all
// modifications are computed again in short slices on the window's own thread, those of
// the rows in view first, and a change in between drops the unfinished ones. The rows in
// view are marked (icon, colour, tooltip) as soon as their previews are done, every row
// once all are; rows that do not fit are hidden when asked, and the design's problems
// are listed under the values. Sorted by a value, the rows follow the previews' changes
// of it once all are done, but not while the user points at the list or scrolls it.
// A row that would break one of the user's targets is marked as one that does not fit,
// and a target the design breaks is one of its problems.
#pragma once

#include <QCheckBox>
#include <QColor>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QObject>
#include <QTimer>
#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/list_binders.h"
#include "ui/sort_choice.h"
#include "ui/targets_field.h"
#include "workspace/design_editor.h"
#include "workspace/preview_session.h"

namespace velk::ui {

class WhatFitsView : public QObject {
  Q_OBJECT

 public:
  // The time after which a slice turns the thread back to the user.
  static constexpr std::chrono::milliseconds kSlice{3};

  WhatFitsView(DesignEditor& design, ListBinder* mod_list, QWidget* parent);

  QCheckBox* OnlyWhatFits() const { return only_fits_; }
  SortChoice* Sort() const { return sort_; }
  TargetsField* Targets() const { return targets_; }
  QLabel* Problems() const { return problems_; }

  // Told of every change of the design's window.
  void Changed(const Control& control);

  // Whether every preview of the design as it stands is shown.
  bool Current() const { return !session_ && !timer_.isActive(); }
  // Whether the rows that were in view when the previews began show those of the design
  // as it stands.
  bool RowsInViewCurrent() const { return Current() || rows_in_view_left_ == 0; }
  // The longest time the thread spent on one slice so far.
  std::chrono::nanoseconds LongestSlice() const { return longest_slice_; }
  // Runs the slices at once until the previews are current.
  void Finish();
  // Colours the rows again from the list's palette, after the theme changed.
  void ThemeChanged() { MarkRows(); }
  // The preview a modification's row shows; nothing before its first.
  const Preview* Shown(const std::string& mod) const;

 signals:
  // Every preview of the design as it stands is shown, the problems with them.
  void PreviewsShown();
  // The problems shown under the values, counted each time they are shown again.
  void ProblemsCounted(int count);

 private:
  static constexpr std::size_t kVerdicts = 5;
  using Colours = std::array<QColor, kVerdicts>;  // by verdict

  void Restart();
  void ShowProblems();
  void Slice();
  void Publish();
  void PublishRowsInView();
  std::vector<int> RowsInView() const;
  // The verdicts' colours made legible on the list's background as the theme has it now.
  Colours LegibleColours() const;
  void MarkRows();
  void MarkRow(int row, const Colours& colours);
  // Puts the rows in the order chosen, at once, or when the user is not pointing at the
  // list or scrolling it.
  void Reorder(bool at_once);
  bool UserIsPointing() const;
  // Widens the list by the room a change takes beside the names, or gives it back.
  void MakeRoomForChanges();

  DesignEditor& design_;
  ListBinder* list_;
  QListWidget* mod_list_;
  QCheckBox* only_fits_;
  SortChoice* sort_;
  TargetsField* targets_;
  QTimer reorder_timer_;  // while the user points at the list
  std::vector<std::string> sorted_rows_;
  int room_for_changes_ = 0;  // added to the list's width while it shows changes  // the rows as they were last sorted by a value
  QLabel* problems_;
  std::vector<std::string> design_problems_;  // of the design as it stands, without the targets
  QTimer timer_;
  std::unique_ptr<PreviewSession> session_;
  std::vector<Preview> computing_;
  // The previews of the rows in view still to be computed; -1 before they were asked for.
  int rows_in_view_left_ = -1;
  std::unordered_map<std::string, Preview> shown_;  // by modification name
  std::chrono::nanoseconds longest_slice_{0};
  std::array<QIcon, kVerdicts> icons_;  // by verdict
};

}  // namespace velk::ui

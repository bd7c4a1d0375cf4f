// The main window "The Velk": the window model drawn as widgets, the menu bar, the
// status bar, and the About window. Closing it ends the program at once, without a
// question.
#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>

#include "ui/main_menu.h"
#include "ui/theme.h"
#include "ui/window_binding.h"

namespace velk {
class DesignEditor;
}  // namespace velk

namespace velk::ui {

class AboutWindow;
class UserGuide;
class WhatFitsView;
class WindowStatus;

class QtMainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // The commands' exit and about are the window's own; those given are ignored.
  // With a design given, the window shows what fits it.
  QtMainWindow(WindowModel& model, MenuCommands commands, DesignEditor* design = nullptr);
  ~QtMainWindow() override;

  const WindowBinding& Binding() const { return *binding_; }
  WindowBinding& Binding() { return *binding_; }
  AboutWindow* About() const { return about_; }
  // The user guide, once Help > Contents has shown it.
  UserGuide* Guide() const { return guide_; }
  // Applies a theme to the application and paints the window's own colours for it.
  void ApplyTheme(Theme theme);
  WhatFitsView* WhatFits() const { return what_fits_; }
  // The status bar: confirmations of what was done and the design's counts.
  WindowStatus& Status() const { return *status_; }

  // Asked before the window closes; on false it stays open.
  void SetCloseGuard(std::function<bool()> may_close) { may_close_ = std::move(may_close); }
  // Runs once the window has first been shown and laid out at its size.
  void WhenFirstShown(std::function<void()> action) { first_shown_ = std::move(action); }
  // Opens a design file dropped on the window; without it, nothing can be dropped.
  void SetDropHandler(std::function<void(const QString& file)> open) { open_dropped_ = std::move(open); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  AboutWindow* about_;
  UserGuide* guide_ = nullptr;  // owned by the window
  std::function<bool()> may_close_;
  std::function<void()> first_shown_;
  std::function<void(const QString&)> open_dropped_;
  std::unique_ptr<WindowBinding> binding_;
  ApplicationTheme theme_;
  WhatFitsView* what_fits_ = nullptr;  // owned by the window
  WindowStatus* status_;               // owned by the window's status bar
  int problems_ = 0;
};

}  // namespace velk::ui

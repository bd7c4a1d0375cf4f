// The main window "The Velk": the window model drawn as widgets, the menu bar, and the
// About window. Closing it ends the program at once, without a question.
#pragma once

#include <QMainWindow>
#include <memory>

#include "ui/main_menu.h"
#include "ui/theme.h"
#include "ui/window_binding.h"

namespace velk::ui {

class AboutWindow;

class QtMainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // The commands' exit and about are the window's own; those given are ignored.
  QtMainWindow(WindowModel& model, MenuCommands commands);
  ~QtMainWindow() override;

  const WindowBinding& Binding() const { return *binding_; }
  AboutWindow* About() const { return about_; }
  // Applies a theme to the application and paints the window's own colours for it.
  void ApplyTheme(Theme theme);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  AboutWindow* about_;
  std::unique_ptr<WindowBinding> binding_;
  ApplicationTheme theme_;
};

}  // namespace velk::ui

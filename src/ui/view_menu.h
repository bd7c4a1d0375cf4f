// The View menu: the modification search (Ctrl+F) and the choice of theme.
#pragma once

#include <QKeySequence>
#include <QList>
#include <functional>

#include "ui/theme.h"

class QMainWindow;
class QMenu;

namespace velk::ui {

struct ViewCommands {
  std::function<void()> find_modification;
  std::function<void(Theme)> choose_theme;
  Theme theme = Theme::System;  // the one checked at first
};

// The window's View menu, made before Help when there is none yet, so that every part
// of the program that adds to it finds the same menu.
QMenu* ViewMenu(QMainWindow& window);

// Fills the View menu; returns the shortcuts it bound.
QList<QKeySequence> BuildViewMenu(QMainWindow& window, const ViewCommands& commands);

}  // namespace velk::ui

// The View menu: the modification search (Ctrl+F) and the choice of theme.
#pragma once

#include <QKeySequence>
#include <QList>
#include <functional>

#include "ui/theme.h"

class QMainWindow;

namespace velk::ui {

struct ViewCommands {
  std::function<void()> find_modification;
  std::function<void(Theme)> choose_theme;
  Theme theme = Theme::System;  // the one checked at first
};

// Fills the View menu that the main menu made; returns the shortcuts it bound.
QList<QKeySequence> BuildViewMenu(QMainWindow& window, const ViewCommands& commands);

}  // namespace velk::ui

// The main window's menu bar: File, Edit, View, Books and Help with their shortcuts.
// The commands are the logic's; the menu only calls them. A command left empty shows
// its item disabled.
#pragma once

#include <QKeySequence>
#include <QList>
#include <functional>

class QMainWindow;
class QMenu;

namespace velk::ui {

struct MenuCommands {
  std::function<void()> new_design;
  std::function<void()> open_design;
  // Fills File > Open Recent each time it opens.
  std::function<void(QMenu&)> fill_recent;
  std::function<void()> save_design;
  std::function<void()> save_design_as;
  std::function<void()> duplicate_as_variant;
  std::function<void()> export_html;
  std::function<void()> export_pdf;
  std::function<void()> export_designs_pdf;
  std::function<void()> export_image;
  std::function<void()> print;
  std::function<void()> undo;
  std::function<void()> redo;
  std::function<void()> copy_design_text;
  std::function<void()> show_sheet;
  std::function<void()> manage_books;
  std::function<void()> reload_catalogue;
  std::function<void()> exit;
  std::function<void()> about;
  std::function<void()> contents;  // Help > Contents, the user guide
};

// Fills the window's menu bar; returns the shortcuts it bound.
QList<QKeySequence> BuildMainMenu(QMainWindow& window, const MenuCommands& commands);

}  // namespace velk::ui

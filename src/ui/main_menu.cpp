/*
 * Turns short tables of items into the window's menus. BuildMainMenu adds each menu to the
 * window's bar and hands its table to AddItems, which makes the actions, connects them and appends
 * their shortcuts to one shared list. Open Recent is the exception: its entries are made anew
 * whenever it is about to show. The commands are copied into the connections, so the MenuCommands
 * passed in may go away once the menu is built.
 */
#include "ui/main_menu.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace velk::ui {
namespace {

struct Item {
  // Null marks a separator, which is what an empty {} in a table gives.
  const char* name;
  const char* caption;
  // The menu shows the first one beside the caption; the others work as well, as Ctrl+Y does for
  // Redo.
  QList<QKeySequence> shortcuts;
  std::function<void()> command;
};

QKeySequence Ctrl(Qt::Key key) { return QKeySequence(Qt::CTRL | key); }

// Appends to the menu and to bound, clearing neither, so one menu can be filled by several calls.
// The shortcuts of an item without a command are still set and reported.
void AddItems(QMenu* menu, const std::vector<Item>& items, QList<QKeySequence>& bound) {
  for (const Item& item : items) {
    if (!item.name) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(QString::fromLatin1(item.caption));
    action->setObjectName(QString::fromLatin1(item.name));
    if (!item.shortcuts.isEmpty()) {
      action->setShortcuts(item.shortcuts);
      bound.append(item.shortcuts);
    }
    if (item.command) {
      // The action is also the connection's context, so the copied command goes when the action
      // does.
      QObject::connect(action, &QAction::triggered, action, [command = item.command] { command(); });
    } else {
      action->setEnabled(false);
    }
  }
}

}  // namespace

QList<QKeySequence> BuildMainMenu(QMainWindow& window, const MenuCommands& commands) {
  QList<QKeySequence> bound;
  QMenuBar* bar = window.menuBar();

  QMenu* file = bar->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("menuFile"));
  // Ctrl+L opens: the program has always kept Ctrl+O free. Ctrl+S has always been Save
  // As, so Save, which came later, takes Ctrl+Shift+S.
  AddItems(file,
           {{"fileNew", "&New", {Ctrl(Qt::Key_N)}, commands.new_design},
            {"fileOpen", "&Open", {Ctrl(Qt::Key_L)}, commands.open_design}},
           bound);
  // Stands between two AddItems calls because items appear in the order they are added: this puts
  // the submenu after Open and before Save.
  QMenu* recent = file->addMenu(QStringLiteral("Open &Recent"));
  recent->setObjectName(QStringLiteral("fileOpenRecent"));
  QObject::connect(recent, &QMenu::aboutToShow, recent, [recent, fill = commands.fill_recent] {
    // Without this the entries of the last opening would stay and the new ones be added below
    // them.
    recent->clear();
    if (fill) fill(*recent);
    // Also covers an empty fill_recent, so the submenu never opens blank.
    if (recent->isEmpty()) recent->addAction(QStringLiteral("No recent files"))->setEnabled(false);
  });
  AddItems(file,
           {{"fileSaveToFile", "Sa&ve", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}, commands.save_design},
            {"fileSave", "&Save As", {Ctrl(Qt::Key_S)}, commands.save_design_as},
            {"fileDuplicateVariant", "D&uplicate as Variant", {}, commands.duplicate_as_variant},
            {},
            {"fileExportHTML", "&Export to HTML", {Ctrl(Qt::Key_E)}, commands.export_html},
            {"fileExportPDF", "Export to P&DF...", {}, commands.export_pdf},
            {"fileExportDesignsPDF", "Export Desi&gns to PDF...", {}, commands.export_designs_pdf},
            {"fileExportImage", "Export Sheet as &Image...", {}, commands.export_image},
            {"filePrint", "&Print...", {Ctrl(Qt::Key_P)}, commands.print},
            {},
            {"fileExit", "E&xit", {}, commands.exit}},
           bound);

  QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
  edit->setObjectName(QStringLiteral("menuEdit"));
  AddItems(edit,
           {{"editUndo", "&Undo", {Ctrl(Qt::Key_Z)}, commands.undo},
            {"editRedo", "&Redo", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), Ctrl(Qt::Key_Y)}, commands.redo},
            {},
            {"editCopyDesignText",
             "&Copy Design as Text",
             {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
             commands.copy_design_text}},
           bound);

  QMenu* view = bar->addMenu(QStringLiteral("&View"));
  view->setObjectName(QStringLiteral("menuView"));
  AddItems(view, {{"viewSheet", "&Sheet", {}, commands.show_sheet}}, bound);

  QMenu* books = bar->addMenu(QStringLiteral("&Books"));
  books->setObjectName(QStringLiteral("menuBooks"));
  AddItems(books, {{"booksManage", "&Manage", {Ctrl(Qt::Key_M)}, commands.manage_books}}, bound);
  AddItems(books, {{"booksReload", "&Reload Catalogue", {QKeySequence(Qt::Key_F5)}, commands.reload_catalogue}},
           bound);

  QMenu* help = bar->addMenu(QStringLiteral("&Help"));
  help->setObjectName(QStringLiteral("menuHelp"));
  AddItems(help,
           {{"helpContents", "&Contents", {QKeySequence(Qt::Key_F1)}, commands.contents},
            {"helpAbout", "&About", {Ctrl(Qt::Key_A)}, commands.about}},
           bound);
  // In menu order, one entry per key rather than per item: Undo and Redo together give three.
  return bound;
}

}  // namespace velk::ui

#include "ui/main_menu.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace velk::ui {
namespace {

struct Item {
  const char* name;
  const char* caption;
  QKeySequence shortcut;
  std::function<void()> command;
};

void AddItems(QMenu* menu, const std::vector<Item>& items, QList<QKeySequence>& bound) {
  for (const Item& item : items) {
    if (!item.name) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(QString::fromLatin1(item.caption));
    action->setObjectName(QString::fromLatin1(item.name));
    if (!item.shortcut.isEmpty()) {
      action->setShortcut(item.shortcut);
      bound.append(item.shortcut);
    }
    if (item.command) {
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
  // Ctrl+L opens: the program has always kept Ctrl+O free.
  AddItems(file,
           {{"fileNew", "&New", QKeySequence(Qt::CTRL | Qt::Key_N), commands.new_design},
            {"fileOpen", "&Open", QKeySequence(Qt::CTRL | Qt::Key_L), commands.open_design},
            {"fileSave", "&Save As", QKeySequence(Qt::CTRL | Qt::Key_S), commands.save_design_as},
            {},
            {"fileExportHTML", "&Export to HTML", QKeySequence(Qt::CTRL | Qt::Key_E), commands.export_html},
            {"fileExportPDF", "Export to P&DF...", QKeySequence(), commands.export_pdf},
            {"filePrint", "&Print...", QKeySequence(Qt::CTRL | Qt::Key_P), commands.print},
            {},
            {"fileExit", "E&xit", QKeySequence(), commands.exit}},
           bound);

  QMenu* view = bar->addMenu(QStringLiteral("&View"));
  view->setObjectName(QStringLiteral("menuView"));
  AddItems(view, {{"viewSheet", "&Sheet", QKeySequence(), commands.show_sheet}}, bound);

  QMenu* books = bar->addMenu(QStringLiteral("&Books"));
  books->setObjectName(QStringLiteral("menuBooks"));
  AddItems(books, {{"booksManage", "&Manage", QKeySequence(Qt::CTRL | Qt::Key_M), commands.manage_books}}, bound);

  QMenu* help = bar->addMenu(QStringLiteral("&Help"));
  help->setObjectName(QStringLiteral("menuHelp"));
  AddItems(help,
           {{"helpContents", "&Contents", QKeySequence(), nullptr},
            {"helpAbout", "&About", QKeySequence(Qt::CTRL | Qt::Key_A), commands.about}},
           bound);
  return bound;
}

}  // namespace velk::ui

/*
 * Adds the search action and a submenu of checkable themes to an existing View menu, and connects
 * them to the callbacks in ViewCommands.
 */
#include "ui/view_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace velk::ui {

QList<QKeySequence> BuildViewMenu(QMainWindow& window, const ViewCommands& commands) {
  // The menu bar must already own a menu with this object name as a direct child, so the main menu
  // has to be built first.
  QMenu* view = window.menuBar()->findChild<QMenu*>(QStringLiteral("menuView"), Qt::FindDirectChildrenOnly);
  const QKeySequence find_key(Qt::CTRL | Qt::Key_F);
  QAction* find = view->addAction(QStringLiteral("&Find Modification"));
  find->setObjectName(QStringLiteral("viewFindModification"));
  find->setShortcut(find_key);
  QObject::connect(find, &QAction::triggered, find, [command = commands.find_modification] { command(); });

  QMenu* themes = view->addMenu(QStringLiteral("&Theme"));
  themes->setObjectName(QStringLiteral("menuTheme"));
  // An action group is exclusive by default, so checking one theme unchecks the others.
  auto* group = new QActionGroup(themes);
  const struct {
    Theme theme;
    const char* name;
    const char* caption;
  } choices[] = {{Theme::System, "themeSystem", "&System"},
                 {Theme::Light, "themeLight", "&Light"},
                 {Theme::Dark, "themeDark", "&Dark"}};
  for (const auto& choice : choices) {
    QAction* action = themes->addAction(QString::fromLatin1(choice.caption));
    action->setObjectName(QString::fromLatin1(choice.name));
    action->setCheckable(true);
    action->setChecked(choice.theme == commands.theme);
    group->addAction(action);
    // triggered follows the user's activation, not setChecked, so the initial check above does not
    // call choose_theme. The callback and theme are captured by value because the choices array is
    // gone once this function returns.
    QObject::connect(action, &QAction::triggered, action,
                     [command = commands.choose_theme, theme = choice.theme] { command(theme); });
  }
  return {find_key};
}

}  // namespace velk::ui

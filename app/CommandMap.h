#pragma once
// The main window's menu bar and tool bars, declared once as data in the order the user sees them,
// and the builder that makes them from the window's action list. A command sits in a menu and on a
// tool bar as one action, so both show and run the same thing.

#include <QHash>
#include <QString>
#include <span>
#include <vector>

class ActionList;
class QMainWindow;
class QMenu;
class QMenuBar;
class QToolBar;

enum class MapKind {
    Menu,      // opens a menu (on the menu bar, or a submenu): name = object name, caption
    Bar,       // opens a tool bar: name = object name, caption = its title
    Command,   // the command `name`, as its own caption says
    Item,      // the command `name` under `caption` (and the item's own name and hint, if given)
    Separator,
    End,       // closes the innermost open menu or bar
    RowBreak,  // the tool bars that follow start a new row
};

struct MapLine {
    MapKind kind;
    const char *name = "";
    const char *caption = "";
    const char *itemName = "";
    const char *hint = "";
};

// Gives the program's own commands their pictures, from the desktop's icon theme (the editor's
// actions bring theirs); one picture serves a command's menu entry and its tool button.
void setCommandIcons(ActionList &actions);

std::span<const MapLine> menuBarMap();
std::span<const MapLine> toolBarMap();

// The menus by object name, for the window to fill those it fills itself (the recent files, the
// plug-ins). Every command of the map must be in `actions`.
QHash<QString, QMenu *> buildMenuBar(QMenuBar &bar, ActionList &actions, std::span<const MapLine> map);
std::vector<QToolBar *> buildToolBars(QMainWindow &window, ActionList &actions, std::span<const MapLine> map);

/*
 * Declares the menu bar and the tool bars as flat tables of MapLine entries, in which a Menu or
 * Bar line opens a container, End closes it and the lines between fill it. The builders make the
 * widgets by walking each table once. Menus nest through a stack, so a submenu is simply a Menu
 * line inside another one, while tool bars do not nest. Every command line is resolved by
 * objectName through the ActionList. A name the list lacks throws std::logic_error, as does a line
 * of the wrong kind for its builder. The menus and bars made are owned by the menu bar or window
 * they were added to.
 */
#include "CommandMap.h"

#include "ActionList.h"

#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <stdexcept>

namespace {

using K = MapKind;

// Commands the program does not have yet are left out; everything else stands where the user
// expects it.
constexpr MapLine kMenuBar[] = {
    {K::Menu, "mipFile", "File"},
        {K::Command, "actNew"},
        {K::Command, "actOpen"},
        {K::Item, "rvActionInsertFile1", "Import"},
        {K::Separator},
        {K::Command, "actSave"},
        {K::Item, "actSaveAs", "Save As..."},
        {K::Command, "actSaveSet"},
        {K::Item, "rvActionExport1", "Export"},
        {K::Item, "actExportToPDF", "Export To PDF", "miExportPDF"},
        {K::Menu, "miHistory", "History"},
            {K::Command, "actClearHistory"},
        {K::End},
        {K::Separator},
        {K::Command, "actExit"},
    {K::End},
    {K::Menu, "mipEdit", "Edit"},
        {K::Command, "rvActionUndo1"},
        {K::Command, "rvActionRedo1"},
        {K::Command, "actClearUndo"},
        {K::Separator},
        {K::Command, "rvActionCopy1"},
        {K::Command, "rvActionCut1"},
        {K::Command, "rvActionPaste1"},
        {K::Command, "rvActionPasteSpecial1"},
        {K::Separator},
        {K::Command, "rvActionSelectAll1"},
        {K::Command, "actSelectCurLine"},
        {K::Command, "actSelectCurWord"},
        {K::Separator},
        {K::Command, "actDel"},
        {K::Command, "actDelAll"},
        {K::Separator},
        {K::Command, "rvActionFind1"},
        {K::Command, "rvActionFindNext1"},
        {K::Command, "rvActionReplace1"},
        {K::Separator},
        {K::Command, "actAddCP"},
        {K::Command, "actGoToCP"},
    {K::End},
    {K::Menu, "mipInsert", "Insert"},
        {K::Command, "rvActionInsertPageBreak1"},
        {K::Command, "rvActionRemovePageBreak1"},
        {K::Separator},
        {K::Command, "rvActionInsertPicture1"},
        {K::Command, "rvActionInsertHLine1"},
        {K::Command, "rvActionInsertHyperlink1"},
        {K::Command, "rvActionInsertSymbol1"},
        {K::Menu, "miInsCtrl", "Insert Control"},
            {K::Command, "miInsButton"},
            {K::Command, "miInsEdit"},
            {K::Command, "miInsMemo"},
            {K::Command, "miInsLabel"},
            {K::Command, "miInsCheckbox"},
            {K::Command, "miInsRadioButton"},
        {K::End},
        {K::Separator},
        {K::Command, "actDate"},
        {K::Command, "actTime"},
        {K::Command, "actDateTime"},
        {K::Separator},
        {K::Command, "actFname"},
        {K::Command, "actFFname"},
        {K::Command, "actCFname"},
        {K::Command, "actFCFname"},
        {K::Separator},
        {K::Command, "actUser"},
    {K::End},
    {K::Menu, "mipView", "View"},
        {K::Command, "actStatus"},
        {K::Command, "actRuler"},
        {K::Command, "actCoolBar"},
        {K::Separator},
        {K::Command, "actFileToolbar"},
        {K::Command, "actEditToolbar"},
        {K::Command, "actInsertToolbar"},
        {K::Command, "actFormatToolbar"},
        {K::Command, "actFontToolbar"},
        {K::Command, "actComboToolbar"},
    {K::End},
    {K::Menu, "mipFormat", "Format"},
        {K::Command, "rvActionFontEx1"},
        {K::Separator},
        {K::Command, "rvActionParagraph1"},
        {K::Command, "rvActionParaBorder1"},
        {K::Command, "rvActionBackground1"},
        {K::Command, "rvActionFillColor1"},
        {K::Separator},
        {K::Command, "rvActionItemProperties1"},
        {K::Separator},
        {K::Command, "rvActionParaList1"},
        {K::Command, "rvActionParaNumbering1"},
        {K::Command, "rvActionParaBullets1"},
        {K::Separator},
        {K::Menu, "miSort", "Sort"},
            {K::Command, "actSortAsc"},
            {K::Command, "actSortDesc"},
        {K::End},
        {K::Menu, "miLineBreak", "Line Break"},
            {K::Command, "actDos"},
            {K::Command, "actUnixBreak"},
            {K::Command, "actMacBreak"},
        {K::End},
        {K::Separator},
        {K::Command, "actReadOnly"},
        {K::Command, "rvActionWordWrap1"},
    {K::End},
    {K::Menu, "mipCase", "Case"},
        {K::Command, "actUpperCase"},
        {K::Command, "actLowerCase"},
        {K::Command, "actRandomCase"},
        {K::Command, "actInvertCase"},
        {K::Separator},
        {K::Command, "actFirstUp"},
        {K::Command, "actEFFUp"},
        {K::Command, "actEWFUp"},
        {K::Separator},
        {K::Command, "actConvert"},
        {K::Command, "actRusLat"},
        {K::Command, "actLatRus"},
    {K::End},
    {K::Menu, "mipTable", "Table"},
        {K::Command, "rvActionInsertTable1"},
        {K::Menu, "miTableInsert", "Insert"},
            {K::Command, "rvActionTableInsertColLeft1"},
            {K::Command, "rvActionTableInsertColRight1"},
            {K::Separator},
            {K::Command, "rvActionTableInsertRowsAbove1"},
            {K::Command, "rvActionTableInsertRowsBelow1"},
        {K::End},
        {K::Menu, "miTableDelete", "Delete"},
            {K::Command, "rvActionTableDeleteCols1"},
            {K::Command, "rvActionTableDeleteRows1"},
            {K::Command, "rvActionTableDeleteTable1"},
        {K::End},
        {K::Menu, "miTableSelect", "Select"},
            {K::Command, "rvActionTableSelectTable1"},
            {K::Command, "rvActionTableSelectCols1"},
            {K::Command, "rvActionTableSelectRows1"},
            {K::Command, "rvActionTableSelectCell1"},
        {K::End},
        {K::Command, "rvActionTableSplitCells1"},
        {K::Command, "rvActionTableMergeCells1"},
        {K::Command, "rvActionTableProperties1"},
    {K::End},
    {K::Menu, "mipConvert", "Convert"},
        {K::Menu, "N44", "Decimal"},
            {K::Command, "N48"},
            {K::Command, "N49"},
            {K::Command, "N50"},
        {K::End},
        {K::Menu, "N45", "Heximal"},
            {K::Command, "N51"},
            {K::Command, "N52"},
        {K::End},
        {K::Menu, "N46", "Binary"},
            {K::Command, "N53"},
            {K::Command, "N54"},
        {K::End},
        {K::Menu, "N47", "Octal"},
            {K::Command, "N55"},
        {K::End},
    {K::End},
    {K::Menu, "miPlugins", "Plugins"},
        {K::Item, "actUpdatePlug", "Update Plugins", "miUpdatePlug", "Update Plugins"},
    {K::End},
    {K::Menu, "mipCod", "Coding"},
        {K::Command, "actWinDos"},
        {K::Command, "actWinKoi8R"},
        {K::Command, "actWinMac"},
        {K::Command, "actWinISO"},
        {K::Separator},
        {K::Command, "actDosWin"},
        {K::Command, "actKoi8RWin"},
        {K::Command, "actMacWin"},
        {K::Command, "actISOWin"},
        {K::Separator},
        {K::Command, "actTranslit"},
        {K::Command, "actDetranslit"},
        {K::Separator},
        {K::Command, "actAutoCod"},
    {K::End},
    {K::Menu, "mipInfo", "Info"},
        {K::Menu, "miPluginsAbout", "About Plugin"},
        {K::End},
    {K::End},
};

// Six bars: the RowBreak puts the Font and Combo bars on a second row below the first four. A
// Command line here adds the same QAction the menus use. So a command shown as an Item in the menu
// bar, such as actSaveAs, appears here as the command itself, while its menu entry carries the
// menu table's caption. The Combo bar has no lines and is built empty.
constexpr MapLine kToolBars[] = {
    {K::Bar, "FileToolBar", "File Tool Bar"},
        {K::Command, "actNew"},
        {K::Command, "actOpen"},
        {K::Command, "actSave"},
        {K::Separator},
        {K::Command, "rvActionExport1"},
        {K::Command, "rvActionInsertFile1"},
        {K::Command, "actSaveAs"},
        {K::Command, "actSaveSet"},
        {K::Command, "actExit"},
    {K::End},
    {K::Bar, "EditToolBar", "Edit Tool Bar"},
        {K::Command, "rvActionUndo1"},
        {K::Command, "rvActionRedo1"},
        {K::Separator},
        {K::Command, "rvActionCopy1"},
        {K::Command, "rvActionCut1"},
        {K::Command, "rvActionPaste1"},
        {K::Command, "rvActionSelectAll1"},
        {K::Command, "actDel"},
        {K::Separator},
        {K::Command, "rvActionFind1"},
        {K::Command, "rvActionReplace1"},
        {K::Separator},
        {K::Command, "actClearUndo"},
        {K::Command, "rvActionPasteSpecial1"},
        {K::Command, "actSelectCurLine"},
        {K::Command, "actSelectCurWord"},
        {K::Command, "actDelAll"},
        {K::Command, "rvActionFindNext1"},
        {K::Command, "actAddCP"},
        {K::Command, "actGoToCP"},
    {K::End},
    {K::Bar, "InsertToolBar", "Insert Tool Bar"},
        {K::Command, "rvActionInsertPageBreak1"},
        {K::Command, "rvActionInsertPicture1"},
        {K::Command, "rvActionInsertHyperlink1"},
        {K::Command, "rvActionInsertSymbol1"},
        {K::Command, "actUser"},
        {K::Command, "rvActionInsertTable1"},
        {K::Separator},
        {K::Command, "rvActionRemovePageBreak1"},
        {K::Command, "rvActionInsertHLine1"},
        {K::Command, "actDate"},
        {K::Command, "actTime"},
        {K::Command, "actDateTime"},
        {K::Command, "actFname"},
        {K::Command, "actFFname"},
        {K::Command, "actCFname"},
        {K::Command, "actFCFname"},
    {K::End},
    {K::Bar, "FormatToolBar", "Format Tool Bar"},
        {K::Command, "rvActionFontEx1"},
        {K::Command, "rvActionParagraph1"},
        {K::Command, "rvActionBackground1"},
        {K::Separator},
        {K::Command, "actSortAsc"},
        {K::Command, "actSortDesc"},
    {K::End},
    {K::RowBreak},
    {K::Bar, "FontToolBar", "Font Tool Bar"},
        {K::Command, "rvActionFontBold1"},
        {K::Command, "rvActionFontItalic1"},
        {K::Command, "rvActionFontUnderline1"},
        {K::Command, "rvActionFontStrikeout1"},
        {K::Separator},
        {K::Command, "rvActionFontBackColor1"},
        {K::Command, "rvActionFontColor1"},
        {K::Separator},
        {K::Command, "rvActionAlignLeft1"},
        {K::Command, "rvActionAlignCenter1"},
        {K::Command, "rvActionAlignRight1"},
        {K::Command, "rvActionAlignJustify1"},
        {K::Separator},
        {K::Command, "rvActionParaBullets1"},
        {K::Command, "rvActionParaNumbering1"},
        {K::Command, "rvActionIndentDec1"},
        {K::Command, "rvActionIndentInc1"},
    {K::End},
    {K::Bar, "ComboToolBar", "Combo Tool Bar"},
    {K::End},
};

// Themed icon names by command. Each command name must match an action's objectName, or
// setCommandIcons() throws at that entry.
constexpr struct {
    const char *command, *icon;
} kIcons[] = {
    {"actNew", "document-new"},
    {"actOpen", "document-open"},
    {"actSave", "document-save"},
    {"actSaveAs", "document-save-as"},
    {"actExportToPDF", "application-pdf"},
    {"actSaveSet", "configure"},
    {"actExit", "application-exit"},
    {"actClearUndo", "edit-clear-history"},
    {"actSelectCurLine", "edit-select-text"},
    {"actSelectCurWord", "edit-select"},
    {"actDel", "edit-delete"},
    {"actDelAll", "edit-clear-all"},
    {"actSortAsc", "view-sort-ascending"},
    {"actSortDesc", "view-sort-descending"},
};

// Resolves a map name to the action with that objectName. The exception carries the name, so a
// mistyped or absent command points at its own line instead of adding a null action to a menu or
// bar.
QAction *command(ActionList &actions, const char *name)
{
    QAction *a = actions.action(QLatin1String(name));
    if (!a)
        throw std::logic_error(std::string("the command map names a command the window lacks: ") + name);
    return a;
}

} // namespace

void setCommandIcons(ActionList &actions)
{
    // One setIcon per command is enough, since menus and tool bars hold the same action and both
    // pick the icon up. QIcon::fromTheme gives a null icon when the theme has no such name.
    for (const auto &i : kIcons)
        command(actions, i.command)->setIcon(QIcon::fromTheme(QLatin1String(i.icon)));
}

std::span<const MapLine> menuBarMap()
{
    // The span views the static table, so nothing is copied and the view stays valid for the life
    // of the program.
    return kMenuBar;
}

std::span<const MapLine> toolBarMap()
{
    // Like menuBarMap(), a view of the static table.
    return kToolBars;
}

QHash<QString, QMenu *> buildMenuBar(QMenuBar &bar, ActionList &actions, std::span<const MapLine> map)
{
    // Keyed by objectName. If a name were repeated, both menus would be built but only the last
    // would remain in the hash.
    QHash<QString, QMenu *> menus;
    // A stack of the menus still open, innermost last; when it is empty, the next Menu line goes
    // straight onto the bar. Trace: File is pushed and History is pushed inside it, so
    // actClearHistory lands in History. End then pops back to File, so the following Separator and
    // actExit go into File.
    std::vector<QMenu *> open;
    for (const MapLine &line : map) {
        switch (line.kind) {
        case K::Menu: {
            const QString caption = QLatin1String(line.caption);
            QMenu *m = open.empty() ? bar.addMenu(caption) : open.back()->addMenu(caption);
            m->setObjectName(QLatin1String(line.name));
            // Submenus are watched too, so opening any of them refreshes every command's state
            // first.
            actions.watchMenu(m);
            menus.insert(m->objectName(), m);
            // Pushed once it is made, so the lines that follow fill this menu until its End.
            open.push_back(m);
            break;
        }
        // The shared action itself is added, so the entry shows the command's own caption, icon
        // and shortcut. Command, Item and Separator lines need an open menu, so a table must start
        // with a Menu line.
        case K::Command: open.back()->addAction(command(actions, line.name)); break;
        case K::Item: {
            // An Item becomes a separate entry made by addMenuItem(). It takes the table's caption
            // plus the command's shortcut text and enabled state, and a click runs the command.
            // The command keeps its own caption for the places that show the action itself.
            QAction *item = actions.addMenuItem(open.back(), command(actions, line.name), QLatin1String(line.caption));
            // itemName defaults to an empty string, so an entry that gives none, like the one
            // captioned Import, gets an empty objectName.
            item->setObjectName(QLatin1String(line.itemName));
            // hint is never null, only empty by default, so its first character tells whether one
            // was given. In the menu-bar table only the Update Plugins entry gives one.
            if (*line.hint)
                item->setStatusTip(QLatin1String(line.hint));
            break;
        }
        case K::Separator: open.back()->addSeparator(); break;
        // Closes the innermost menu. A Menu line followed at once by End, like miPluginsAbout,
        // yields an empty menu, which the caller can reach through the returned hash.
        case K::End: open.pop_back(); break;
        case K::Bar:
        // Tool-bar lines have no meaning in a menu, so a tool-bar table passed here fails at its
        // first such line. The menus before that line have already been built by then.
        case K::RowBreak: throw std::logic_error("a tool bar line in the menu bar's map");
        }
    }
    return menus;
}

std::vector<QToolBar *> buildToolBars(QMainWindow &window, ActionList &actions, std::span<const MapLine> map)
{
    // In the order of their Bar lines, which is also their order within each row.
    std::vector<QToolBar *> bars;
    for (const MapLine &line : map) {
        switch (line.kind) {
        case K::Bar:
            // addToolBar() places each new bar in the window's top area after the ones already
            // there; the window takes ownership of it.
            bars.push_back(window.addToolBar(QLatin1String(line.caption)));
            // QMainWindow::saveState() and restoreState() recognise a tool bar by its objectName.
            bars.back()->setObjectName(QLatin1String(line.name));
            bars.back()->setToolButtonStyle(Qt::ToolButtonIconOnly);
            break;
        // Adds the same action the menus hold, so the button follows its enabled state and runs it
        // through the same triggered signal. A Command line before any Bar line has no bar to go
        // into.
        case K::Command: bars.back()->addAction(command(actions, line.name)); break;
        case K::Separator: bars.back()->addSeparator(); break;
        // The bars after the break start a new row in the top area; in this table, the Font and
        // Combo bars sit below the first four.
        case K::RowBreak: window.addToolBarBreak(); break;
        // Bars do not nest, so End closes nothing. Any line between an End and the next Bar still
        // goes to the last bar opened.
        case K::End: break;
        case K::Menu:
        // Menu and Item lines have no meaning on a tool bar, so a menu table passed here fails at
        // its first such line.
        case K::Item: throw std::logic_error("a menu line in the tool bars' map");
        }
    }
    return bars;
}

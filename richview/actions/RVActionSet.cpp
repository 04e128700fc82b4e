/*
 * Builds one editor's actions in a fixed order into a list, all sharing one context of editor,
 * dialog runner and owner window, and gives the editor a context menu built from those actions by
 * name. Lookups by name scan that list in the order of adding. The popup hook keeps only the names
 * and builds a fresh menu each time it is asked. So an action added after setPopupMenu, such as
 * table properties, still appears in it.
 */
#include "RVActionSet.h"

#include "RVActionTexts.h"
#include "RVEditActions.h"
#include "RVFormatActions.h"
#include "TrvSearchActions.h"
#include "TrvActionFontEx.h"
#include "TrvActionBackground.h"
#include "RVListActions.h"
#include "TrvActionFillColor.h"
#include "TrvActionParaList.h"
#include "TrvActionPasteSpecial.h"
#include "TrvActionTableProperties.h"
#include "TrvColorAction.h"
#include "TrvCommandAction.h"
#include "TrvParagraphActions.h"
#include "RVInsertActions.h"
#include "TrvActionInsertPicture.h"
#include "TrvActionInsertSymbol.h"
#include "TrvActionItemProperties.h"
#include "TrvActionInsertHyperlink.h"
#include "TrvFileActions.h"
#include "TRichViewEdit.h"
#include "RVTableActions.h"
#include "TrvActionInsertTable.h"
#include "TrvActionTableSplitCells.h"

#include <QMenu>
#include <QWidget>

// The context sits behind a unique_ptr, so the reference each action is handed keeps one address
// for the set's whole life.
RVActionSet::RVActionSet(TRichViewEdit &editor, RVDialogRunner &dialogs, QWidget *owner)
    : QObject(owner)
    , context_(std::make_unique<RVActionContext>(RVActionContext{editor, dialogs, owner, {}}))
{
    for (const TrvCommand &c : editCommands())
        add<TrvCommandAction>(c);
    add<TrvActionFind>();
    add<TrvActionFindNext>();
    add<TrvActionReplace>();
    for (const TrvCommand &c : formatCommands())
        add<TrvCommandAction>(c);
    add<TrvActionFontColor>();
    add<TrvActionFontBackColor>();
    add<TrvActionParaColor>();
    add<TrvActionColor>();
    add<TrvActionFontEx>();
    add<TrvActionParagraph>();
    add<TrvActionParaBorder>();
    add<TrvActionBackground>();
    add<TrvActionPasteSpecial>();
    add<TrvActionFillColor>();
    add<TrvActionParaList>();
    for (const TrvCommand &c : listCommands())
        add<TrvCommandAction>(c);
    for (const TrvCommand &c : insertCommands())
        add<TrvCommandAction>(c);
    add<TrvActionInsertPicture>();
    add<TrvActionInsertSymbol>();
    add<TrvActionItemProperties>();
    add<TrvActionInsertHyperlink>();
    add<TrvActionInsertFile>();
    add<TrvActionExport>();
    add<TrvActionInsertTable>();
    for (const TrvCommand &c : tableCommands())
        add<TrvCommandAction>(c);
    add<TrvActionTableSplitCells>();
    // Names are resolved only when the popup opens, so TrvActionTableProperties, added on the next
    // line, is found by then.
    setPopupMenu(defaultPopupNames());
    add<TrvActionTableProperties>();
}

RVActionSet::~RVActionSet() = default;

template <class Action, class... Args> void RVActionSet::add(Args &&...args)
{
    // Each action gets the caller's arguments first, then the shared context and this set.
    actions_.push_back(new Action(std::forward<Args>(args)..., *context_, this));
}

TrvAction *RVActionSet::action(const QString &name) const
{
    // Linear, in the order of adding; with two actions of one name, the earlier one is returned.
    for (TrvAction *a : actions_)
        if (a->objectName() == name)
            return a;
    return nullptr;
}

void RVActionSet::applyLanguage()
{
    for (TrvAction *a : actions_) {
        const RVActionText *text = englishText(a->roleClass());
        // An action whose role class has no English row keeps the text it already has.
        if (!text)
            continue;
        a->setText(QString::fromUtf8(text->caption));
        // "Short|Long": the tool tip shows the short hint, the status bar the long one.
        const QString hint = QString::fromUtf8(text->hint);
        // For "Undo|Takes back the last change" the tool tip is "Undo" and the status tip
        // everything after the first '|'; a hint without '|' leaves the status tip empty.
        a->setToolTip(hint.section(QLatin1Char('|'), 0, 0));
        a->setStatusTip(hint.section(QLatin1Char('|'), 1));
    }
}

QMenu *RVActionSet::menu(const QStringList &names, QWidget *parent) const
{
    auto *menu = new QMenu(parent);
    // A "-" only arms a separator, which is placed just before the next entry that is shown.
    // Example: "-", Cut, "-", "-", Paste gives Cut, one separator, Paste. A leading separator is
    // dropped because the menu is still empty, and a trailing one because no entry follows it.
    bool separate = false;
    for (const QString &name : names) {
        if (name == QLatin1String("-")) {
            separate = !menu->isEmpty();
            continue;
        }
        TrvAction *a = action(name);
        if (!a)
            continue;
        // Brought up to date first, so an action that hides itself where it does not apply is
        // judged on the editor's state at this moment.
        a->update();
        if (!a->isVisible())
            continue;
        if (separate)
            menu->addSeparator();
        separate = false;
        menu->addAction(a);
    }
    return menu;
}

void RVActionSet::setPopupMenu(const QStringList &names)
{
    TRichViewEdit &editor = context_->editor;
    // The names are copied into the hook, while this set and the editor are held by reference. The
    // hook therefore calls back into this set each time the editor asks for its popup, and only
    // works while the set exists.
    editor.OnContextPopup = [this, names, &editor] { return menu(names, &editor); };
}

QStringList RVActionSet::defaultPopupNames()
{
    // Each "-" sets the clipboard, formatting and insertion groups apart, shown only where visible
    // entries stand on both sides.
    return {QStringLiteral("rvActionCut1"),
            QStringLiteral("rvActionCopy1"),
            QStringLiteral("rvActionPaste1"),
            QStringLiteral("-"),
            QStringLiteral("rvActionFontEx1"),
            QStringLiteral("rvActionParagraph1"),
            QStringLiteral("rvActionParaList1"),
            QStringLiteral("-"),
            QStringLiteral("rvActionInsertHyperlink1"),
            QStringLiteral("rvActionInsertPicture1"),
            QStringLiteral("-"),
            QStringLiteral("rvActionInsertTable1"),
            QStringLiteral("rvActionTableProperties1")};
}

/*
 * Inserts tables in two ways. execute runs the insert-table dialog, remembers its result in last_
 * and inserts it. A pick in the grid menu inserts a table of the picked size with last_'s other
 * settings. Both paths go through insert, which uses rvtableactions::change, so the insertion is
 * one undo step and the selection follows it.
 */
#include "TrvActionInsertTable.h"

#include "RVDialogRunner.h"
#include "RVInsertTableDialog.h"
#include "RVTableActions.h"
#include "RVTableGridPicker.h"
#include "TRichViewEdit.h"

#include <QIcon>
#include <QMenu>
#include <QWidgetAction>

TrvActionInsertTable::TrvActionInsertTable(RVActionContext &context, QObject *parent)
    : TrvAction("TrvActionInsertTable", context, parent)
    , menu_(std::make_unique<QMenu>())
    , picker_(new RVTableGridPicker)
{
    setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+T")));
    setIcon(QIcon::fromTheme(QStringLiteral("insert-table")));
    // The QWidgetAction is owned by the menu and takes ownership of the picker as its default
    // widget, so picker_ is a non-owning pointer.
    auto *holder = new QWidgetAction(menu_.get());
    holder->setDefaultWidget(picker_);
    menu_->addAction(holder);
    connect(picker_, &RVTableGridPicker::picked, this, [this](int rows, int columns) {
        menu_->close();
        // update() runs first because a pick does not pass through the action list's state
        // refresh; a read-only document or a caret where no table fits stops the insert.
        update();
        if (!isEnabled())
            return;
        rvtable::RVNewTable table = last_;
        table.rows = rows;
        table.columns = columns;
        insert(table);
    });
    // Each drop-down starts with nothing marked.
    connect(menu_.get(), &QMenu::aboutToShow, picker_, [this] { picker_->mark(0, 0); });
}

TrvActionInsertTable::~TrvActionInsertTable() = default;

void TrvActionInsertTable::update()
{
    setEnabled(!editor().isReadOnly() && editor().canDelete() && rvtable::canInsertTable(editor().textCursor()));
}

void TrvActionInsertTable::execute()
{
    RVInsertTableDialog dialog(last_, owner());
    if (!dialogs().runDialog(dialog))
        return;
    last_ = dialog.table();
    insert(last_);
}

void TrvActionInsertTable::insert(const rvtable::RVNewTable &table)
{
    // The new table's text takes the char format of the editor's current text style.
    const QTextCharFormat text = editor().rvStyle().charFormat(editor().curTextStyleNo());
    rvtableactions::change(editor(), [&](QTextCursor &c) { return rvtable::insertTable(c, table, text) != nullptr; });
}

/*
 * Opens the symbol dialog on the font of the caret's text style and inserts the chosen character
 * with insertUnicode.
 */
#include "TrvActionInsertSymbol.h"

#include "RVDialogRunner.h"
#include "RVFormatting.h"
#include "RVSymbolDialog.h"
#include "TRichViewEdit.h"

#include <QIcon>

TrvActionInsertSymbol::TrvActionInsertSymbol(RVActionContext &context, QObject *parent)
    : TrvAction("TrvActionInsertSymbol", context, parent)
{
    setShortcut(QKeySequence(QStringLiteral("Shift+Ctrl+S")));
    setIcon(QIcon::fromTheme(QStringLiteral("accessories-character-map"), QIcon::fromTheme(QStringLiteral("insert-text"))));
}

void TrvActionInsertSymbol::update()
{
    setEnabled(!editor().isReadOnly() && editor().canDelete());
}

void TrvActionInsertSymbol::execute()
{
    RVSymbolDialog dialog(charFormatOf(rvformatting::caretTextStyle(editor())).font(), owner());
    // A zero choice means nothing was picked. canDelete() is checked again because it may have
    // changed while the dialog was open.
    if (!dialogs().runDialog(dialog) || !dialog.chosen() || !editor().canDelete())
        return;
    const char32_t c = dialog.chosen();
    // fromUcs4 yields one or two UTF-16 units, so a character beyond the Basic Multilingual Plane
    // goes in as a surrogate pair.
    editor().insertUnicode(QString::fromUcs4(&c, 1));
}

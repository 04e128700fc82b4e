/*
 * Shows the background dialog with the document's current colour and picture. When the dialog is
 * accepted, it writes both back through setDocumentBackground.
 */
#include "TrvActionBackground.h"

#include "RVBackgroundDialog.h"
#include "RVDialogRunner.h"
#include "RVDocumentUndo.h"
#include "TRichViewEdit.h"

#include <QIcon>

TrvActionBackground::TrvActionBackground(RVActionContext &context, QObject *parent)
    : TrvAction("TrvActionBackground", context, parent)
{
    setShortcut(QKeySequence(QStringLiteral("Ctrl+F3")));
    setIcon(QIcon::fromTheme(QStringLiteral("preferences-desktop-wallpaper"), QIcon::fromTheme(QStringLiteral("fill-color"))));
}

void TrvActionBackground::update()
{
    setEnabled(!editor().isReadOnly());
}

void TrvActionBackground::execute()
{
    RVDocument &doc = editor().rvDocument();
    RVBackgroundDialog dialog(dialogs(), doc.background(), doc.backgroundPicture(), owner());
    // Read-only is checked again after the dialog, because it may have changed while the dialog
    // was open.
    if (!dialogs().runDialog(dialog) || editor().isReadOnly())
        return;
    setDocumentBackground(doc, dialog.color(), dialog.backgroundPicture());
}

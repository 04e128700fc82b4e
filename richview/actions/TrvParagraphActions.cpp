/*
 * Paragraph commands that show a dialog share one execute: the subclass builds the dialog in
 * makeDialog, seeded with the selection's paragraph attributes. If the dialog is accepted and
 * changes anything, rvformatting::changeParaStyles calls the dialog's appliedTo on each affected
 * paragraph style.
 */
#include "TrvParagraphActions.h"

#include "RVDialogRunner.h"
#include "RVFormatting.h"
#include "RVParaBorderDialog.h"
#include "RVParagraphDialog.h"
#include "TRichViewEdit.h"

#include <QIcon>

TrvParaDialogAction::TrvParaDialogAction(const char *roleClass, const char *shortcut, const char *icon,
                                         RVActionContext &context, QObject *parent)
    : TrvAction(roleClass, context, parent)
{
    setShortcut(QKeySequence(QLatin1String(shortcut)));
    setIcon(QIcon::fromTheme(QLatin1String(icon)));
}

void TrvParaDialogAction::update()
{
    setEnabled(!editor().isReadOnly());
}

void TrvParaDialogAction::execute()
{
    // Checked again because execute can be called whatever update last decided.
    if (editor().isReadOnly())
        return;
    const std::unique_ptr<RVParaStyleDialog> dialog = makeDialog();
    // An accepted dialog that changes nothing leaves the document untouched.
    if (dialogs().runDialog(*dialog) && dialog->changesAnything())
        rvformatting::changeParaStyles(editor(), [&dialog](RVParaStyle s) { return dialog->appliedTo(std::move(s)); });
}

TrvActionParagraph::TrvActionParagraph(RVActionContext &context, QObject *parent)
    : TrvParaDialogAction("TrvActionParagraph", "Ctrl+F1", "format-line-spacing-normal", context, parent)
{
}

std::unique_ptr<RVParaStyleDialog> TrvActionParagraph::makeDialog() const
{
    // The dialog is seeded with the attributes the selected paragraphs share.
    return std::make_unique<RVParagraphDialog>(rvformatting::selectionParaAttributes(editor()), owner());
}

TrvActionParaBorder::TrvActionParaBorder(RVActionContext &context, QObject *parent)
    : TrvParaDialogAction("TrvActionParaBorder", "Ctrl+F2", "format-border-set-all", context, parent)
{
}

std::unique_ptr<RVParaStyleDialog> TrvActionParaBorder::makeDialog() const
{
    // Unlike the paragraph dialog, this one also receives the dialog runner.
    return std::make_unique<RVParaBorderDialog>(dialogs(), rvformatting::selectionParaAttributes(editor()), owner());
}

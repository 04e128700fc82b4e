/*
 * Runs the font command in one of two modes set from outside. With userInterface on, it shows the
 * font dialog for the selection's text attributes together with a short preview sample. With it
 * off, it applies validProperties directly, but only when rvlimits accepts them.
 */
#include "TrvActionFontEx.h"

#include "RVDialogRunner.h"
#include "RVFontDialog.h"
#include "RVFormatting.h"
#include "RVStyleLimits.h"
#include "TRichViewEdit.h"

#include <QIcon>
#include <QTextCursor>

namespace {

// As much of the selection as a preview line shows.
constexpr int kSampleLength = 40;

} // namespace

TrvActionFontEx::TrvActionFontEx(RVActionContext &context, QObject *parent)
    : TrvAction("TrvActionFontEx", context, parent)
{
    setShortcut(QKeySequence(Qt::Key_F2));
    setIcon(QIcon::fromTheme(QStringLiteral("preferences-desktop-font")));
}

void TrvActionFontEx::update()
{
    setEnabled(!editor().isReadOnly());
}

void TrvActionFontEx::execute()
{
    if (editor().isReadOnly())
        return;
    if (!userInterface_) {
        // Properties out of range make the call do nothing, with no message.
        if (rvlimits::withinLimits(validProperties_))
            rvformatting::applyTextAttributes(editor(), validProperties_);
        return;
    }
    RVFontDialog dialog(dialogs(), rvformatting::selectionTextAttributes(editor()), previewSample(), owner());
    if (dialogs().runDialog(dialog))
        rvformatting::applyTextAttributes(editor(), dialog.attributes());
}

QString TrvActionFontEx::previewSample() const
{
    // Only the start of the selection: it may be megabytes long.
    const QTextCursor selection = editor().textCursor();
    QTextCursor start(editor().document());
    start.setPosition(selection.selectionStart());
    // The sample ends at the selection's end or kSampleLength characters after its start,
    // whichever comes first; a selection from 100 to 500 reads only 100 to 140.
    start.setPosition(std::min(selection.selectionEnd(), selection.selectionStart() + kSampleLength),
                      QTextCursor::KeepAnchor);
    // Only the first paragraph is kept, object replacement characters are removed and whitespace
    // is collapsed.
    return start.selectedText().section(QChar::ParagraphSeparator, 0, 0).remove(QChar::ObjectReplacementCharacter).simplified();
}

/*
 * Puts a document file in place of the editor's selection as one undo step, then moves the caret
 * after it unless the change was large. The file's size sets up the busy cursor. Together with the
 * selection's length, it also gives the extent passed to editAsOneStep and compared with
 * LayoutDeferral::kBulkChange.
 */
#include "RVFileInsertion.h"

#include "DocumentInsertion.h"
#include "LayoutDeferral.h"
#include "BusyCursor.h"
#include "TRichViewEdit.h"

#include <QFileInfo>

bool insertFileAtCaret(TRichViewEdit &ed, const QString &path, rvformats::DocFormat requested, QString *error)
{
    if (ed.isReadOnly()) {
        if (error)
            *error = QStringLiteral("The document is read-only");
        return false;
    }
    const qint64 size = QFileInfo(path).size();
    const BusyCursor busy(size);
    const rvformats::DocFormat format = rvformats::insertionFormat(path, requested);
    const QTextCursor selection = ed.textCursor();
    // The extent counts the file's bytes plus the replaced characters: a 5000-byte file over a
    // 20-character selection gives 5020.
    const qint64 extent = size + selection.selectionEnd() - selection.selectionStart();
    bool inserted = false;
    int end = 0;
    ed.editAsOneStep(qsizetype(extent), [&](QTextCursor &c) {
        c.setPosition(selection.selectionStart());
        c.setPosition(selection.selectionEnd(), QTextCursor::KeepAnchor);
        inserted = rvformats::insertDocumentFile(ed.rvDocument(), c, path, format, ed.curTextStyleNo(),
                                                 ed.RVFOptions(), error);
        // The position is recorded inside the edit so the caret can be placed after the inserted
        // text once the step is closed.
        end = c.position();
    });
    // After a bulk change the caret stays where the edit left it, unscrolled: showing it would lay
    // out everything above it at once (see TRichViewEdit::insertText).
    if (inserted && extent < LayoutDeferral::kBulkChange) {
        QTextCursor caret = ed.textCursor();
        caret.setPosition(end);
        ed.setTextCursor(caret);
    }
    return inserted;
}

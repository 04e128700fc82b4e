#include "RVInsertItems.h"

#include "RVRestyle.h"
#include "RvfContent.h"
#include "TRichViewEdit.h"

#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <functional>

namespace rvinsert {
namespace {

constexpr auto kBreak = QTextFormat::PageBreak_AlwaysBefore;

bool mayInsert(const TRichViewEdit &ed)
{
    return !ed.isReadOnly() && ed.canDelete();
}

// Runs `insert` on a cursor that stands where the selection stood, the selection removed, as one
// undo step; the editor's caret goes where `insert` leaves the cursor.
void replaceSelection(TRichViewEdit &ed, const std::function<void(QTextCursor &)> &insert)
{
    if (!mayInsert(ed))
        return;
    const QTextCursor selection = ed.textCursor();
    int caret = -1;
    ed.editAsOneStep(selection.selectionEnd() - selection.selectionStart(), [&](QTextCursor &edit) {
        edit.setPosition(selection.selectionStart());
        edit.setPosition(selection.selectionEnd(), QTextCursor::KeepAnchor);
        edit.removeSelectedText();
        insert(edit);
        caret = edit.position();
    });
    if (caret < 0)
        return;
    QTextCursor c(ed.document());
    c.setPosition(caret);
    ed.setTextCursor(c);
}

bool styleBreaks(const TRichViewEdit &ed, const QTextBlockFormat &f)
{
    const auto &styles = ed.rvStyle().ParaStyles;
    const int no = paraStyleNo(f);
    return no >= 0 && std::size_t(no) < styles.size() && styles[std::size_t(no)].pageBreakBefore;
}

// The format of a paragraph that follows a new one: the same, but for a page break of its own.
QTextBlockFormat withoutOwnBreak(const TRichViewEdit &ed, QTextBlockFormat f)
{
    if (!styleBreaks(ed, f))
        f.setPageBreakPolicy(f.pageBreakPolicy() & ~kBreak);
    return f;
}

// The character format a paragraph split at the cursor gives the new paragraph: that of the text
// before the cursor, or, after an object, the caret's text style.
QTextCharFormat splitFormat(const TRichViewEdit &ed, const QTextCursor &at)
{
    const QTextCharFormat f = at.charFormat();
    return f.objectType() == QTextFormat::NoObject ? f : ed.rvStyle().charFormat(ed.curTextStyleNo());
}

// Splits the cursor's paragraph at the cursor unless it stands at the paragraph's start.
void splitParagraph(const TRichViewEdit &ed, QTextCursor &at)
{
    if (at.positionInBlock() > 0)
        at.insertBlock(withoutOwnBreak(ed, at.blockFormat()), splitFormat(ed, at));
}

} // namespace

void pageBreak(TRichViewEdit &ed)
{
    replaceSelection(ed, [&ed](QTextCursor &edit) {
        splitParagraph(ed, edit);
        QTextBlockFormat f;
        f.setPageBreakPolicy(edit.blockFormat().pageBreakPolicy() | kBreak);
        edit.mergeBlockFormat(f);
    });
}

bool hasPageBreak(const TRichViewEdit &ed)
{
    return ed.textCursor().blockFormat().pageBreakPolicy() & kBreak;
}

void removePageBreak(TRichViewEdit &ed)
{
    if (ed.isReadOnly() || !hasPageBreak(ed))
        return;
    TRVStyle &sheet = ed.rvStyle();
    const int at = ed.textCursor().block().position();
    ed.editAsOneStep(0, [&](QTextCursor &edit) {
        rvrestyle::restyleParagraphs(edit, sheet, at, at, [&sheet](int from) {
            RVParaStyle style = sheet.ParaStyles[std::size_t(from)]; // a copy: adding a style may move the others
            if (!style.pageBreakBefore)
                return from;
            style.pageBreakBefore = false;
            return sheet.addParaStyleIfNeeded(style);
        });
        edit.setPosition(at);
        QTextBlockFormat f = edit.blockFormat();
        f.setPageBreakPolicy(f.pageBreakPolicy() & ~kBreak);
        edit.setBlockFormat(f);
    });
}

QSize fittedSize(QSize size, int width, int height)
{
    if (size.isEmpty() || (size.width() <= width && size.height() <= height))
        return size;
    return size.scaled(QSize(width, height), Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

void picture(TRichViewEdit &ed, RVPicture picture)
{
    const RVLayout &layout = ed.rvDocument().layout();
    const int width = std::max(1, TRichViewEdit::kTextWidth - layout.leftMargin - layout.rightMargin);
    if (picture.size.isEmpty())
        picture.size = declaredSize(picture);
    picture.size = fittedSize(picture.size, width, kRvfMaxObjectSide);
    replaceSelection(ed, [&picture](QTextCursor &edit) { insertPicture(edit, picture); });
}

void horizontalLine(TRichViewEdit &ed, const RVHorizontalLine &line)
{
    // Text typed after the line is in the caret's text style, not in the line's format.
    const QTextCharFormat text = ed.rvStyle().charFormat(ed.curTextStyleNo());
    replaceSelection(ed, [&](QTextCursor &edit) {
        splitParagraph(ed, edit);
        insertHorizontalLine(edit, line);
        edit.insertBlock(withoutOwnBreak(ed, edit.blockFormat()), text);
    });
}

void control(TRichViewEdit &ed, const RVControl &control)
{
    replaceSelection(ed, [&control](QTextCursor &edit) {
        QTextCharFormat f = controlFormat(control);
        f.setProperty(rvobject::ControlResizable, true);
        edit.insertText(QString(QChar::ObjectReplacementCharacter), f);
    });
}

} // namespace rvinsert

#pragma once
// Where a reader's paragraph begins in the document, the same way for every file format: in the block
// the cursor stands in when the reader is to continue it (the first paragraph of an insertion or after
// a table) and it is still empty, else in a new block; and in which list.

#include "RVListTracker.h"
#include "RVStyle.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>

namespace rvformats {

// The lists of one container's paragraphs so far.
using ParagraphLists = RVListTracker;

// Where the next paragraph a reader puts in goes.
enum class ParagraphPlace {
    NewBlock,      // a block of its own after the cursor's
    CursorBlock,   // the cursor's block, taking the paragraph's formats while it is empty
    FormattedBlock // the cursor's block, whose formats were made with it: a table cell's first
};

// What becomes of the paragraph's character format in a block that begins where a table cell does
// or where a table ends, and so holds the cell's own format (its spans) in its character format.
enum class InCellFirstBlock { KeepCellFormat, MergeParagraphFormat };

inline void startParagraph(QTextCursor &c, const QTextBlockFormat &blockFormat, const QTextCharFormat &charFormat,
                           ParagraphPlace &place, InCellFirstBlock inCell)
{
    if (place == ParagraphPlace::NewBlock) {
        c.insertBlock(blockFormat, charFormat);
        return;
    }
    const bool formatted = place == ParagraphPlace::FormattedBlock;
    place = ParagraphPlace::NewBlock;
    if (formatted || c.block().length() != 1)
        return;
    c.setBlockFormat(blockFormat);
    if (c.blockCharFormat().objectType() != QTextFormat::TableCellObject)
        c.setBlockCharFormat(charFormat);
    else if (inCell == InCellFirstBlock::MergeParagraphFormat)
        c.mergeBlockCharFormat(charFormat);
}

// Puts the cursor's paragraph into the list it continues, or into a new one when there is none or it
// restarts numbering.
inline void joinList(QTextCursor &c, const TRVStyle &style, int listNo, int level, bool restart, ParagraphLists &lists)
{
    if (listNo < 0)
        return;
    // The place as the style sheet shows it: a level beyond the style's is shown as its last.
    const QTextListFormat format = style.listFormat(listNo, level);
    const RVListPlace place{format.intProperty(rvprop::ListStyleNo), format.intProperty(rvprop::ListLevel)};
    QTextList *list = restart ? nullptr : lists.continued(place);
    if (list)
        list->add(c.block());
    else
        list = c.createList(format);
    lists.pass(place, list);
}

} // namespace rvformats

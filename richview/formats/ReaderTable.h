#pragma once
// How every reader puts a table into a document: the table goes in with all its cells formatted and
// merged, then the reader fills the cells one by one. Formatting a cell is an edit that costs several
// times what the cell's text does, so the table is made with every cell in the look most cells share
// (rvtable::insertUniformTable) and only the cells that differ from it are edited.

#include "ParagraphStart.h"

#include <QTextFormat>
#include <functional>
#include <vector>

class QTextCursor;
class QTextTable;

namespace rvformats {

// A cell as the reader will fill it.
struct ReaderCell {
    int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
    // The cell's format: also the character format of its first paragraph while that is empty.
    QTextCharFormat format;
    // The format of the cell's first paragraph; the plain one when the cell begins with a table.
    QTextBlockFormat firstParagraph;
};

// Fills cell `index` of the list given; `in` stands in the cell's first paragraph, with its formats made.
using FillReaderCell = std::function<void(std::size_t index, QTextCursor &in)>;

// Puts a table of rows × columns at the cursor, as a reader's next block at `place`, and fills it.
// Cells outside the table are left out; a span that would take in another cell's start stays
// unmerged; of two cells at one place the later one's format wins; a place no cell starts at or
// spans over is a plain empty cell, as Qt makes it. Each cell that still starts a cell after the
// merges is filled, in the list's order. The cursor ends in the paragraph Qt keeps after the table,
// which the reader's next paragraph continues. Null, with nothing done, for a table without rows or columns.
QTextTable *insertReaderTable(QTextCursor &c, ParagraphPlace &place, int rows, int columns, const QTextTableFormat &format,
                              const std::vector<ReaderCell> &cells, const FillReaderCell &fill);

} // namespace rvformats

#include "RtfBuilder.h"

#include "RVProgress.h"

#include "CellBorders.h"
#include "ParagraphStart.h"
#include "RtfNotes.h"
#include "ReaderTable.h"
#include "StyleFormatCache.h"

#include "RVStyle.h"

#include <QTextCursor>
#include <QTextTable>
#include <algorithm>

namespace {

// A grid finer than this is not what any word processor writes; rows then keep their own cell
// count instead of sharing column boundaries.
constexpr std::size_t kMaxGridColumns = 256;
constexpr std::size_t kMaxGridCells = 100000;

// Twips to whole pixels, to the nearest.
int pixels(int twips)
{
    return (std::clamp(twips, 0, 1 << 28) + 7) / 15;
}

struct PlacedCell {
    const RtfCell *cell = nullptr;
    int column = 0, columnSpan = 1, rowSpan = 1;
    bool mergedAway = false;
    std::vector<const RtfCell *> extra; // merged-away cells whose content is kept here
};

class Builder
{
public:
    explicit Builder(const TRVStyle &style) : style_(style), formats_(style) {}

    using Place = rvformats::ParagraphPlace;

    // False when `progress` (told between slices of the top level) asked to stop.
    bool blocks(QTextCursor &c, const std::vector<RtfBlock> &blocks, Place &place, RVProgress *progress = nullptr)
    {
        rvformats::ParagraphLists lists;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            if (i % kBlocksPerReport == kBlocksPerReport - 1
                && !keepGoing(progress, qint64(i), qint64(blocks.size())))
                return false;
            const RtfBlock &b = blocks[i];
            if (b.table)
                table(c, *b.table, place);
            else
                paragraph(c, b.paragraph, place, lists);
        }
        return true;
    }

private:
    // The top level tells its progress after this many paragraphs and tables.
    static constexpr std::size_t kBlocksPerReport = 2048;

    QTextBlockFormat blockFormat(const RtfParagraph &p)
    {
        QTextBlockFormat bf = formats_.paragraph(p.paraNo);
        if (p.pageBreakBefore)
            bf.setPageBreakPolicy(bf.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
        return bf;
    }

    void paragraph(QTextCursor &c, const RtfParagraph &p, Place &place, rvformats::ParagraphLists &lists)
    {
        const QTextCharFormat &first = formats_.text(p.runs.empty() ? 0 : p.runs.front().styleNo);
        rvformats::startParagraph(c, blockFormat(p), first, place, rvformats::InCellFirstBlock::KeepCellFormat);
        rvformats::joinList(c, style_, p.listNo, p.listLevel, p.listRestart, lists);
        if (p.checkpoint) {
            QTextCharFormat own = c.blockCharFormat();
            setCheckpoint(own, p.checkpoint);
            c.setBlockCharFormat(own);
        }
        for (std::size_t i = 0; i < p.runs.size();) {
            if (p.runs[i].hidden) {
                c.insertText(QString(QChar::ObjectReplacementCharacter), hiddenTextFormat(rtfnotes::hiddenRunsFrom(p, i)));
                continue;
            }
            const RtfRun &run = p.runs[i++];
            if (run.kind == RtfRun::Picture || run.kind == RtfRun::HorizontalLine || run.kind == RtfRun::Note) {
                if (run.kind == RtfRun::Picture)
                    insertPicture(c, run.picture);
                else if (run.kind == RtfRun::HorizontalLine)
                    insertHorizontalLine(c, run.line);
                else
                    c.insertText(QString(QChar::ObjectReplacementCharacter), noteFormat(run.noteKind, run.note));
                if (run.checkpoint) {
                    QTextCursor object = c; // over the object just put in, which is its format
                    object.setPosition(c.position() - 1);
                    object.setPosition(c.position(), QTextCursor::KeepAnchor);
                    QTextCharFormat marked = object.charFormat();
                    setCheckpoint(marked, run.checkpoint);
                    object.setCharFormat(marked);
                }
                continue;
            }
            if (run.kind == RtfRun::PageField)
                continue; // page parts hold them, and are not built here
            QTextCharFormat f = formats_.text(run.styleNo);
            setCheckpoint(f, run.checkpoint);
            if (!run.tag.isEmpty()) {
                f.setProperty(rvprop::Tag, run.tag);
                f.setAnchor(true);
                f.setAnchorHref(run.tag);
            }
            c.insertText(run.text, f);
        }
    }

    // A table that opens a frame or a cell goes after the empty block Qt keeps there, which the
    // file's own empty paragraph before the table shares; marked, it is written as the file had it.
    static void keepParagraphBeforeOpeningTable(QTextCursor &c, Place place)
    {
        if (place != Place::NewBlock || c.block().length() != 1)
            return; // no paragraph read into the block, or one with text, which is written anyway
        // A cell's first block holds the cell's format.
        const bool opening = c.block() == c.document()->begin()
                             || c.blockCharFormat().objectType() == QTextFormat::TableCellObject;
        if (!opening)
            return;
        QTextBlockFormat own;
        own.setProperty(rvprop::OwnParagraphBeforeTable, true);
        c.mergeBlockFormat(own);
    }

    void table(QTextCursor &c, const RtfTable &t, Place &place)
    {
        // Columns stand between the cells' right edges, in whole pixels (edges a few twips apart, as
        // writers leave them between rows, are one edge). Edges inside a horizontal merge are none:
        // the merged cell's neighbours in other rows do not stop there.
        std::vector<int> bounds{0};
        std::size_t widest = 0;
        for (const RtfRow &r : t.rows) {
            widest = std::max(widest, r.cells.size());
            for (std::size_t i = 0; i < r.cells.size(); ++i)
                if (i + 1 == r.cells.size() || !r.cells[i + 1].format.merged)
                    bounds.push_back(pixels(r.cells[i].format.right));
        }
        std::sort(bounds.begin(), bounds.end());
        bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());
        const bool shared = bounds.size() - 1 <= kMaxGridColumns
                            && (bounds.size() - 1) * t.rows.size() <= kMaxGridCells;
        const int columns = shared ? int(bounds.size() - 1) : int(widest);
        if (columns == 0 || std::size_t(columns) * t.rows.size() > kMaxGridCells)
            return; // a table of this size is not a table anyone wrote
        const int rows = int(t.rows.size());

        // Where every cell goes, with its spans.
        std::vector<std::vector<PlacedCell>> placed(t.rows.size());
        std::vector<PlacedCell *> above(std::size_t(columns), nullptr); // last cell starting in each column
        for (int r = 0; r < rows; ++r) {
            const RtfRow &row = t.rows[std::size_t(r)];
            int column = 0;
            for (std::size_t i = 0; i < row.cells.size(); ++i) {
                const RtfCell &cell = row.cells[i];
                const bool mergeStarts = i + 1 < row.cells.size() && row.cells[i + 1].format.merged;
                PlacedCell pc;
                pc.cell = &cell;
                pc.column = column;
                if (shared) {
                    // The column after the last edge at or left of the cell's right edge.
                    const int end = int(std::upper_bound(bounds.begin(), bounds.end(), pixels(cell.format.right))
                                        - bounds.begin()) - 1;
                    pc.columnSpan = end - column;
                }
                auto &cells = placed[std::size_t(r)];
                // A cell merged into the one before it, or too narrow to hold a column of its own,
                // widens that one and gives it its text.
                if ((cell.format.merged || (pc.columnSpan < 1 && !mergeStarts)) && !cells.empty()
                    && !cells.back().mergedAway) {
                    PlacedCell &into = cells.back();
                    into.columnSpan = std::max(into.columnSpan, std::min(column + pc.columnSpan, columns) - into.column);
                    into.extra.push_back(&cell);
                    column = into.column + into.columnSpan;
                    continue;
                }
                pc.columnSpan = std::max(1, pc.columnSpan);
                column = pc.column + pc.columnSpan;
                if (pc.column >= columns)
                    break;
                pc.columnSpan = std::min(pc.columnSpan, columns - pc.column);
                PlacedCell *origin = above[std::size_t(pc.column)];
                if (cell.format.vMerged && origin && origin->columnSpan == pc.columnSpan) {
                    ++origin->rowSpan;
                    origin->extra.push_back(&cell);
                    pc.mergedAway = true;
                }
                cells.push_back(std::move(pc));
            }
            for (PlacedCell &pc : placed[std::size_t(r)])
                if (!pc.mergedAway)
                    above[std::size_t(pc.column)] = &pc;
        }

        // A first row's padding that is the same on every side is the table's; other padding is the cells'.
        RVTableProps props = t.rows.front().format.table;
        const auto tablePadding = t.rows.front().format.padding.pixels();
        if (std::all_of(tablePadding.begin(), tablePadding.end(), [&](const auto &p) { return p && p == tablePadding[0]; }))
            props.cellPadding = *tablePadding[0];
        QTextTableFormat tf;
        rvtable::setTableProps(tf, props);
        if (shared) {
            QList<QTextLength> widths;
            for (std::size_t i = 1; i < bounds.size(); ++i)
                widths.append(QTextLength(QTextLength::FixedLength, bounds[i] - bounds[i - 1]));
            tf.setColumnWidthConstraints(widths);
        }
        std::vector<rvformats::ReaderCell> cells;
        std::vector<const PlacedCell *> sources;
        for (int r = 0; r < rows; ++r)
            for (const PlacedCell &pc : placed[std::size_t(r)]) {
                if (pc.mergedAway)
                    continue;
                const RtfCellFormat &format = pc.cell->format;
                const int height = t.rows[std::size_t(r)].format.height;
                rvformats::ReaderCell &out = cells.emplace_back();
                out.row = r;
                out.column = pc.column;
                out.rowSpan = std::min(pc.rowSpan, rows - r);
                out.columnSpan = pc.columnSpan;
                if (const RtfParagraph *first = firstParagraph(pc))
                    out.firstParagraph = blockFormat(*first);
                // Neighbouring cells mostly look alike: one format object serves them.
                out.format = cellFormat(format, height, t.rows[std::size_t(r)].format.padding, props.cellPadding);
                if (cells.size() > 1 && cells[cells.size() - 2].format == out.format)
                    out.format = cells[cells.size() - 2].format;
                sources.push_back(&pc);
            }
        keepParagraphBeforeOpeningTable(c, place);
        rvformats::insertReaderTable(c, place, rows, columns, tf, cells, [&](std::size_t i, QTextCursor &in) {
            Place cellPlace = Place::FormattedBlock;
            blocks(in, sources[i]->cell->blocks, cellPlace);
            for (const RtfCell *extra : sources[i]->extra)
                if (hasText(*extra))
                    blocks(in, extra->blocks, cellPlace);
        });
    }

    // The paragraph a cell begins with, its merged-away cells' text included, if it begins with one
    // rather than with a table.
    static const RtfParagraph *firstParagraph(const PlacedCell &pc)
    {
        const RtfBlock *first = !pc.cell->blocks.empty() ? &pc.cell->blocks.front() : nullptr;
        for (auto extra = pc.extra.begin(); !first && extra != pc.extra.end(); ++extra)
            if (hasText(**extra))
                first = &(*extra)->blocks.front();
        return first && !first->table ? &first->paragraph : nullptr;
    }

    static QTextCharFormat cellFormat(const RtfCellFormat &format, int rowHeight, const rtfpadding::Padding &rowPadding,
                                      int tablePadding)
    {
        QTextTableCellFormat f;
        rvtable::setCellFormatProps(f, cellProps(format));
        rvtable::setRowProps(f, rvtable::rowPropsOfSigned(rowHeight));
        setPadding(f, format.padding, rowPadding, tablePadding);
        return f;
    }

    static bool hasText(const RtfCell &cell)
    {
        for (const RtfBlock &b : cell.blocks)
            if (b.table || !b.paragraph.runs.empty())
                return true;
        return false;
    }

    // Each side's padding: the cell's own, else its row's where that is not the table's.
    static void setPadding(QTextTableCellFormat &format, const rtfpadding::Padding &own, const rtfpadding::Padding &row,
                           int tablePadding)
    {
        const auto cell = own.pixels(), rowDefault = row.pixels();
        const QTextFormat::Property sides[] = {QTextFormat::TableCellLeftPadding, QTextFormat::TableCellTopPadding,
                                               QTextFormat::TableCellRightPadding, QTextFormat::TableCellBottomPadding};
        for (std::size_t side = 0; side < 4; ++side) {
            std::optional<int> px = cell[side];
            if (!px && rowDefault[side] != tablePadding)
                px = rowDefault[side];
            if (px)
                format.setProperty(sides[side], qreal(*px));
        }
    }

    static RVCellProps cellProps(const RtfCellFormat &from)
    {
        RVCellProps p;
        p.backColor = from.shading;
        p.vAlign = from.vAlign;
        rvformats::setCellBorders(p, from.left, from.top, from.rightBorder, from.bottom);
        return p;
    }

    const TRVStyle &style_;
    StyleFormatCache formats_;
};

} // namespace

bool insertRtfContent(QTextCursor &cursor, const TRVStyle &style, const RtfContent &content, RVProgress *progress)
{
    rvformats::ParagraphPlace place = rvformats::ParagraphPlace::CursorBlock;
    return Builder(style).blocks(cursor, content.blocks, place, progress);
}

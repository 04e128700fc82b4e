/*
 * Converts between a QTextDocument and RvfContent in both directions. Reading starts at contentOf,
 * which walks the root frame with blocksOf: each paragraph becomes an RvfParagraph through
 * paragraphOf, and each table becomes an RvfTable through tableOf, which walks every cell's frame
 * with blocksOf again. Along the way, followList marks list restarts and appendParagraph folds the
 * empty paragraph Qt keeps after a table into that table's block. Writing goes through
 * RvfContentInserter, whose State keeps the cursor, a Builder, the list state and the paragraph
 * place from one call to the next, so insert, beginParagraph and insertItem continue where the
 * previous call stopped.
 */
#include "RvfContent.h"

#include "CellBorders.h"
#include "ParagraphStart.h"
#include "ReaderTable.h"
#include "StyleFormatCache.h"

#include "RVStyle.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <algorithm>

// A table block never equals a paragraph block; when both hold tables only the tables are
// compared, and otherwise the paragraphs are.
bool RvfBlock::operator==(const RvfBlock &other) const
{
    if (bool(table) != bool(other.table))
        return false;
    return table ? *table == *other.table : paragraph == other.paragraph;
}

// A missing content compares as an empty RvfContent, so null on one side and an empty content on
// the other count as equal.
bool RvfEmbedded::operator==(const RvfEmbedded &other) const
{
    static const RvfContent empty;
    return (content ? *content : empty) == (other.content ? *other.content : empty);
}

namespace {

// The kinds are tried in order: embedded content, picture, control, horizontal line. The first
// match wins; with none, the item keeps its default kind and gets only tag and checkpoint.
RvfItem objectItem(const QTextCharFormat &f)
{
    RvfItem item;
    if (RVEmbeddedContent content = embeddedContentOf(f)) {
        item.kind = isHiddenText(f) ? RvfItem::HiddenText : RvfItem::Note;
        item.embedded.content = std::move(content);
        // A note whose format names no kind is taken as a footnote.
        item.noteKind = noteKindOf(f).value_or(RVNoteKind::Footnote);
    } else if (std::optional<RVPicture> picture = pictureOf(f)) {
        item.kind = RvfItem::Picture;
        item.picture = std::move(*picture);
    } else if (std::optional<RVControl> control = controlOf(f)) {
        item.kind = RvfItem::Control;
        item.control = std::move(*control);
    } else if (const std::optional<RVHorizontalLine> line = horizontalLineOf(f)) {
        item.kind = RvfItem::HorizontalLine;
        item.line = *line;
    }
    item.tag = f.stringProperty(rvprop::Tag);
    item.checkpoint = checkpointOf(f);
    return item;
}

} // namespace

// The paragraph style, the page-break flag and the list place come from the block format. listNo
// and listLevel are set only when listPlaceOf finds a list (listNo >= 0).
RvfParagraph paragraphOf(const QTextBlock &block)
{
    RvfParagraph p;
    const QTextBlockFormat bf = block.blockFormat();
    p.paraNo = paraStyleNo(bf);
    // Only the always-before bit is kept; other page-break policy bits are dropped.
    p.pageBreakBefore = bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
    if (const RVListPlace place = listPlaceOf(block); place.listNo >= 0) {
        p.listNo = place.listNo;
        p.listLevel = place.level;
    }
    // A block without fragments has no text at all, so its only format is block.charFormat().
    if (block.begin().atEnd()) {
        // An empty paragraph is one empty text item in the paragraph's own character format.
        const QTextCharFormat f = block.charFormat();
        RvfItem item;
        item.styleNo = textStyleNo(f);
        item.tag = f.stringProperty(rvprop::Tag);
        item.checkpoint = checkpointOf(f);
        p.items.push_back(std::move(item));
        return p;
    }
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        const QTextCharFormat f = frag.charFormat();
        const QString text = frag.text();
        // The fragment's text holds one replacement character per object. Two like-formatted
        // pictures side by side give a fragment of length 2 and so two items.
        if (f.objectType() != QTextFormat::NoObject) {
            // Qt joins neighbouring objects of one format into one fragment; each is an item.
            for (qsizetype i = 0; i < text.size(); ++i)
                p.items.push_back(objectItem(f));
            continue;
        }
        RvfItem item;
        item.text = text;
        item.styleNo = textStyleNo(f);
        item.tag = f.stringProperty(rvprop::Tag);
        item.checkpoint = checkpointOf(f);
        p.items.push_back(std::move(item));
    }
    return p;
}

namespace {

// Declared ahead because tableOf calls blocksOf for cell contents and blocksOf calls tableOf
// through appendTable.
std::vector<RvfBlock> blocksOf(QTextFrame::iterator it);

// Matches exactly what paragraphOf makes for an empty block with nothing on it: one empty text
// item, no tag, no checkpoint, and no list.
bool isEmptyParagraph(const RvfParagraph &p)
{
    return p.items.size() == 1 && p.items[0].kind == RvfItem::Text && p.items[0].text.isEmpty()
           && p.items[0].tag.isEmpty() && !p.items[0].checkpoint && p.listNo < 0;
}

} // namespace

// Table-wide properties are copied from the table format. The per-cell pass below stores only the
// cells that start at their own row and column.
std::shared_ptr<RvfTable> tableOf(const QTextTable &table)
{
    auto t = std::make_shared<RvfTable>();
    t->rows = table.rows();
    t->columns = table.columns();
    const QTextTableFormat tf = table.format();
    const RVTableProps props = rvtable::tableProps(tf);
    t->border = props.borderWidth;
    t->borderColor = props.borderColor;
    t->cellSpacing = props.cellSpacing;
    t->cellPadding = props.cellPadding;
    t->background = props.backColor;
    t->widthType = props.widthType;
    t->width = props.width;
    t->alignment = props.alignment;
    const QList<QTextLength> widths = tf.columnWidthConstraints();
    // Widths are recorded only if the table has constraints, then one entry per column. Fixed
    // widths keep their value and others become 0, and a missing index reads as a default length.
    // With 3 columns and constraints [fixed 100, 50%], the list is [100, 0, 0].
    if (!widths.isEmpty())
        for (int c = 0; c < t->columns; ++c) {
            const QTextLength w = widths.value(c);
            t->columnWidths.push_back(w.type() == QTextLength::FixedLength ? int(w.rawValue()) : 0);
        }
    for (int r = 0; r < t->rows; ++r)
        for (int c = 0; c < t->columns; ++c) {
            const QTextTableCell cell = table.cellAt(r, c);
            // cellAt gives the spanning cell for every position it covers, so a 2x2 merged cell is
            // stored once, at its top-left, with both spans 2.
            if (cell.row() != r || cell.column() != c)
                continue; // covered by a span
            RvfCell out;
            out.row = r;
            out.column = c;
            out.rowSpan = cell.rowSpan();
            out.columnSpan = cell.columnSpan();
            const RVCellProps props = rvtable::cellProps(table, cell);
            out.background = props.backColor;
            // The colour of a zero-width side is stored as 0, so two borderless sides compare
            // equal in sameLook whatever colour their formats carried.
            out.left = {props.leftWidth, props.leftWidth > 0 ? props.leftColor : 0};
            out.top = {props.topWidth, props.topWidth > 0 ? props.topColor : 0};
            out.right = {props.rightWidth, props.rightWidth > 0 ? props.rightColor : 0};
            out.bottom = {props.bottomWidth, props.bottomWidth > 0 ? props.bottomColor : 0};
            out.vAlign = props.vAlign;
            out.rowHeight = rvtable::signedRowHeight(rvtable::rowProps(cell.format().toTableCellFormat()));
            // Nested tables recurse here through blocksOf with a list sequence of their own.
            out.blocks = blocksOf(cell.begin());
            t->cells.push_back(std::move(out));
        }
    return t;
}

// Only one empty paragraph is folded: once the table block holds a paragraph, the next empty one
// becomes a block of its own. A paragraph with a tag, a checkpoint or a list is never folded.
void appendParagraph(std::vector<RvfBlock> &blocks, RvfParagraph paragraph)
{
    // Qt keeps a paragraph after every table; when empty it is stored with the table.
    if (!blocks.empty() && blocks.back().table && blocks.back().paragraph.items.empty() && isEmptyParagraph(paragraph)) {
        blocks.back().paragraph = std::move(paragraph);
        return;
    }
    RvfBlock b;
    b.paragraph = std::move(paragraph);
    blocks.push_back(std::move(b));
}

// objectIndex is shifted by one so that 0 can mean "not in a list".
int listIdOf(const QTextBlock &block)
{
    const QTextList *list = block.textList();
    return list ? list->objectIndex() + 1 : 0;
}

void followList(RvfParagraph &paragraph, int listId, RvfListSequence &lists)
{
    if (paragraph.listNo < 0)
        return;
    const RVListPlace place{paragraph.listNo, paragraph.listLevel};
    // restarts is asked before pass records this paragraph, so the answer depends only on the
    // paragraphs before it.
    paragraph.listRestart = lists.restarts(place, listId);
    lists.pass(place, listId);
}

void appendTable(std::vector<RvfBlock> &blocks, const QTextTable &table)
{
    RvfBlock b;
    b.table = tableOf(table);
    blocks.push_back(std::move(b));
}

namespace {

// Each frame gets a fresh RvfListSequence, so list numbering inside a cell runs separately from
// the text around the table. Frames that are not tables are skipped together with their content.
std::vector<RvfBlock> blocksOf(QTextFrame::iterator it)
{
    std::vector<RvfBlock> blocks;
    RvfListSequence lists;
    for (; !it.atEnd(); ++it) {
        if (QTextFrame *frame = it.currentFrame()) {
            if (const auto *table = qobject_cast<QTextTable *>(frame))
                appendTable(blocks, *table);
        } else {
            RvfParagraph p = paragraphOf(it.currentBlock());
            followList(p, listIdOf(it.currentBlock()), lists);
            appendParagraph(blocks, std::move(p));
        }
    }
    return blocks;
}

} // namespace

class RvfContentInserter::Builder
{
public:
    using Lists = rvformats::ParagraphLists;
    using Place = rvformats::ParagraphPlace;

    explicit Builder(const TRVStyle &style)
        : style_(style)
        , formats_(style)
    {
    }

    // A table block is written as the table, then the paragraph stored with it when that paragraph
    // has items, which mirrors what appendParagraph folded.
    void blocks(QTextCursor &c, const std::vector<RvfBlock> &blocks, Place &place, Lists &lists)
    {
        for (const RvfBlock &b : blocks) {
            if (b.table) {
                table(c, *b.table, place);
                // The paragraph Qt keeps after the table becomes the one stored with it, if any.
                if (!b.paragraph.items.empty())
                    paragraph(c, b.paragraph, place, lists);
            } else {
                paragraph(c, b.paragraph, place, lists);
            }
        }
    }

private:
    const QTextCharFormat &charFormat(int styleNo) { return formats_.text(styleNo); }

    QTextBlockFormat blockFormat(const RvfParagraph &p)
    {
        // The style's own page-break policy is kept; the paragraph's flag can only add the
        // always-before bit, never clear it.
        QTextBlockFormat bf = formats_.paragraph(p.paraNo);
        if (p.pageBreakBefore)
            bf.setPageBreakPolicy(bf.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
        return bf;
    }

    // The character format a paragraph's block starts in: its first item's, when that is text.
    QTextCharFormat startFormat(const RvfItem *firstItem)
    {
        // Anything other than a text item, including a missing one, starts the block in text style
        // 0.
        if (!firstItem || firstItem->kind != RvfItem::Text)
            return charFormat(0);
        // Without tag or checkpoint the style's format is used as is; otherwise a copy is
        // decorated, just as item() will decorate that text.
        if (firstItem->tag.isEmpty() && !firstItem->checkpoint)
            return charFormat(firstItem->styleNo);
        QTextCharFormat first = charFormat(firstItem->styleNo);
        decorate(first, *firstItem);
        return first;
    }

public:
    void paragraph(QTextCursor &c, const RvfParagraph &p, Place &place, Lists &lists)
    {
        beginParagraph(c, p, p.items.empty() ? nullptr : &p.items.front(), place, lists);
        for (const RvfItem &item : p.items)
            this->item(c, item);
    }

    // Starts the paragraph's block; an empty block takes the first item's format, when it is text.
    void beginParagraph(QTextCursor &c, const RvfParagraph &p, const RvfItem *firstItem, Place &place, Lists &lists)
    {
        // The block format and the start character format are both worked out before the block is
        // started, and the list is joined only after it exists.
        rvformats::startParagraph(c, blockFormat(p), startFormat(firstItem), place,
                                  rvformats::InCellFirstBlock::MergeParagraphFormat);
        rvformats::joinList(c, style_, p.listNo, p.listLevel, p.listRestart, lists);
    }

    void item(QTextCursor &c, const RvfItem &item)
    {
        QTextCharFormat f;
        switch (item.kind) {
        case RvfItem::Picture: {
            insertPicture(c, item.picture);
            // The picture's own format is what insertPicture made; tag and checkpoint go on top.
            if (item.tag.isEmpty() && !item.checkpoint)
                return;
            // After insertPicture the cursor sits just past the picture, so the format at the
            // cursor is the picture's. Selecting one character back lets the decorated format
            // replace it.
            QTextCursor last(c);
            f = last.charFormat(); // the picture's, just before the cursor
            decorate(f, item);
            last.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
            last.setCharFormat(f);
            return;
        }
        case RvfItem::Control:
        case RvfItem::HorizontalLine:
            f = item.kind == RvfItem::Control ? controlFormat(item.control) : horizontalLineFormat(item.line);
            decorate(f, item);
            c.insertText(QString(QChar::ObjectReplacementCharacter), f);
            return;
        case RvfItem::HiddenText:
        case RvfItem::Note:
            f = item.kind == RvfItem::Note ? noteFormat(item.noteKind, item.embedded.content)
                                           : hiddenTextFormat(item.embedded.content);
            decorate(f, item);
            c.insertText(QString(QChar::ObjectReplacementCharacter), f);
            return;
        case RvfItem::PageField:
            return; // stands only in page headers and footers, filled in for each page before it goes in
        case RvfItem::Text:
            // The common plain-text case inserts with the style's format and makes no copy.
            if (item.tag.isEmpty() && !item.checkpoint) {
                c.insertText(item.text, charFormat(item.styleNo));
                return;
            }
            f = charFormat(item.styleNo);
            decorate(f, item);
            c.insertText(item.text, f);
            return;
        }
    }

private:
    // A tag on a text item also turns that text into an anchor with the tag as its href; on
    // objects the tag is only stored as a property.
    static void decorate(QTextCharFormat &f, const RvfItem &item)
    {
        if (!item.tag.isEmpty()) {
            f.setProperty(rvprop::Tag, item.tag);
            if (item.kind == RvfItem::Text) {
                f.setAnchor(true);
                f.setAnchorHref(item.tag);
            }
        }
        setCheckpoint(f, item.checkpoint);
    }

    void table(QTextCursor &c, const RvfTable &t, Place &place)
    {
        // A table with no rows or columns, or with more than kRvfMaxTableCells cells, is left out.
        // The product is taken in 64 bits because, for example, 70000 × 70000 would overflow int.
        // The paragraph stored with such a table is still written by blocks().
        if (t.rows <= 0 || t.columns <= 0 || qint64(t.rows) * t.columns > kRvfMaxTableCells)
            return;
        QTextTableFormat tf;
        RVTableProps props;
        props.widthType = t.widthType;
        props.width = t.width;
        props.alignment = t.alignment;
        props.borderWidth = t.border;
        props.borderColor = t.borderColor;
        props.cellSpacing = t.cellSpacing;
        props.cellPadding = t.cellPadding;
        props.backColor = t.background;
        rvtable::setTableProps(tf, props);
        if (!t.columnWidths.empty()) {
            QList<QTextLength> widths;
            for (int w : t.columnWidths)
                widths.append(w > 0 ? QTextLength(QTextLength::FixedLength, w) : QTextLength());
            tf.setColumnWidthConstraints(widths);
        }
        rvtable::shareColumns(tf, t.columns);
        std::vector<rvformats::ReaderCell> cells;
        cells.reserve(t.cells.size());
        const RvfCell *previous = nullptr;
        QTextCharFormat previousStart;
        for (const RvfCell &cell : t.cells) {
            rvformats::ReaderCell &out = cells.emplace_back();
            out.row = cell.row;
            out.column = cell.column;
            out.rowSpan = cell.rowSpan;
            out.columnSpan = cell.columnSpan;
            const RvfParagraph *first = firstParagraph(cell);
            if (first)
                out.firstParagraph = blockFormat(*first);
            const QTextCharFormat start = first ? startFormat(first->items.empty() ? nullptr : &first->items.front())
                                                : QTextCharFormat();
            // Neighbouring cells mostly look alike: their format is made once and shared.
            if (previous && sameLook(*previous, cell) && start == previousStart)
                out.format = cells[cells.size() - 2].format;
            else
                out.format = cellFormat(cell, start);
            previous = &cell;
            previousStart = start;
        }
        rvformats::insertReaderTable(c, place, t.rows, t.columns, tf, cells, [&](std::size_t i, QTextCursor &in) {
            // Each cell starts from a fresh place and fresh list state, so lists never continue
            // from one cell into the next or into the text outside.
            Place cellPlace = Place::FormattedBlock;
            Lists cellLists;
            blocks(in, t.cells[i].blocks, cellPlace, cellLists);
        });
    }

    // The paragraph a cell begins with, if it begins with one rather than with a table.
    static const RvfParagraph *firstParagraph(const RvfCell &cell)
    {
        // A cell that begins with a nested table, or has no blocks, has no first paragraph, and
        // its format then carries no start format.
        return cell.blocks.empty() || cell.blocks.front().table ? nullptr : &cell.blocks.front().paragraph;
    }

    static bool sameLook(const RvfCell &a, const RvfCell &b)
    {
        // Covers every field cellFormat reads except the start format, which the caller compares
        // on its own.
        return a.background == b.background && a.left == b.left && a.top == b.top && a.right == b.right
               && a.bottom == b.bottom && a.vAlign == b.vAlign && a.rowHeight == b.rowHeight;
    }

    // The cell's own format, with the character format its first paragraph starts in (`start`, empty
    // when it starts with none) on top.
    static QTextCharFormat cellFormat(const RvfCell &cell, const QTextCharFormat &start)
    {
        RVCellProps props;
        props.backColor = cell.background;
        props.vAlign = cell.vAlign;
        rvformats::setCellBorders(props, cell.left, cell.top, cell.right, cell.bottom);
        QTextTableCellFormat f;
        rvtable::setCellFormatProps(f, props);
        rvtable::setRowProps(f, rvtable::rowPropsOfSigned(cell.rowHeight));
        // Merged last, so the start format's properties win over the cell's own where both set the
        // same property.
        f.merge(start);
        return f;
    }

    const TRVStyle &style_;
    StyleFormatCache formats_;
};

// Top-level frames that are not tables add nothing; the end checkpoint is read from the document
// separately from the blocks.
RvfContent contentOf(const QTextDocument &doc)
{
    RvfContent content;
    content.blocks = blocksOf(doc.rootFrame()->begin());
    content.endCheckpoint = endCheckpoint(doc);
    return content;
}

struct RvfContentInserter::State {
    // Held by reference: the caller's cursor must outlive the inserter, and it moves with every
    // insert.
    QTextCursor &cursor;
    Builder builder;
    Builder::Lists lists;
    Builder::Place place = Builder::Place::CursorBlock;
};

// Starting at CursorBlock lets the first paragraph use the block the cursor is already in. Later
// paragraphs continue from the place the Builder leaves behind.
RvfContentInserter::RvfContentInserter(QTextCursor &cursor, const TRVStyle &style)
    : state_(std::make_unique<State>(State{cursor, Builder(style), {}, Builder::Place::CursorBlock}))
{
}

RvfContentInserter::~RvfContentInserter() = default;

void RvfContentInserter::insert(const std::vector<RvfBlock> &blocks)
{
    state_->builder.blocks(state_->cursor, blocks, state_->place, state_->lists);
}

void RvfContentInserter::beginParagraph(const RvfParagraph &paragraph, const RvfItem *firstItem)
{
    state_->builder.beginParagraph(state_->cursor, paragraph, firstItem, state_->place, state_->lists);
}

void RvfContentInserter::insertItem(const RvfItem &item)
{
    state_->builder.item(state_->cursor, item);
}

// A one-off inserter, so list and place state do not carry over between calls; the content's end
// checkpoint is not applied here.
void insertContent(QTextCursor &cursor, const TRVStyle &style, const RvfContent &content)
{
    RvfContentInserter(cursor, style).insert(content.blocks);
}

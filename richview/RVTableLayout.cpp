/*
 * Lays out a QTextTable by itself, row by row, and only as far as it is asked. Column edges come
 * from the table's width and column constraints in reset(). Each row starts with an estimated
 * height, and it gets its real height only when ensureRow() lays out its band, meaning the rows
 * tied to it by merged cells. rows_ keeps every row's height plus the spacing after it, and it
 * answers which row lies at a given height. cells_ keeps each laid-out row's content heights, and
 * nested_ keeps one layout for each table inside a cell. setAvailableWidth() (or reset()) must run
 * before any query, because the cell queries, hit testing and drawing all read columnLefts_ and
 * rows_.
 */
#include "RVTableLayout.h"

#include "RVTableProperties.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

RVTableLayout::RVTableLayout(QTextTable &table, qreal lineHeight)
    : table_(&table)
    , lineHeight_(lineHeight)
{
}

void RVTableLayout::setAvailableWidth(qreal width)
{
    // A reset is skipped only when the width is the same and columnLefts_ still has one edge more
    // than the table has columns. A column added or removed therefore forces a reset even at an
    // unchanged width.
    if (width == available_ && columnLefts_.size() == std::size_t(table_->columns()) + 1)
        return;
    available_ = width;
    reset();
}

QSizeF RVTableLayout::size() const
{
    // rows_.total() counts each row together with the spacing after it, so only the one spacing
    // above the first row is added here.
    return {marginLeft_ + width_ + marginRight_,
            marginTop_ + outer_.top + spacing_ + rows_.total() + outer_.bottom + marginBottom_};
}

void RVTableLayout::readFormat()
{
    const QTextTableFormat f = table_->format();
    // A border whose style is None counts as no border at all, whatever width the format gives it;
    // negative widths become 0.
    border_ = f.borderStyle() != QTextFrameFormat::BorderStyle_None ? std::max<qreal>(0, f.border()) : 0;
    collapse_ = f.borderCollapse();
    // Collapsed borders leave no gap between cells, whatever cell spacing the format holds.
    spacing_ = collapse_ ? 0 : std::max<qreal>(0, f.cellSpacing());
    padding_ = std::max<qreal>(0, f.cellPadding());
    marginLeft_ = f.leftMargin();
    marginTop_ = f.topMargin();
    marginRight_ = f.rightMargin();
    marginBottom_ = f.bottomMargin();
    borderBrush_ = f.borderBrush();
    background_ = f.background();
}

RVTableLayout::Insets RVTableLayout::outerBorders() const
{
    if (!collapse_)
        return {border_, border_, border_, border_};
    // Collapsed, the table keeps room round its cells for the widest of their outer lines (or its
    // own border, if wider), as Qt's layout does: one look at each cell along the edges.
    Insets room{border_, border_, border_, border_};
    const int rows = table_->rows(), columns = table_->columns();
    for (int r = 0; r < rows; ++r) {
        room.left = std::max(room.left, side(table_->cellAt(r, 0), Left).width);
        room.right = std::max(room.right, side(table_->cellAt(r, columns - 1), Right).width);
    }
    for (int c = 0; c < columns; ++c) {
        room.top = std::max(room.top, side(table_->cellAt(0, c), Top).width);
        room.bottom = std::max(room.bottom, side(table_->cellAt(rows - 1, c), Bottom).width);
    }
    return room;
}

void RVTableLayout::reset()
{
    readFormat();
    const QTextTableFormat f = table_->format();
    const int columns = table_->columns();
    const qreal room = std::max<qreal>(1, available_ - marginLeft_ - marginRight_);
    const QTextLength tableLength = f.width();
    // A fixed width is taken as it is, and a percentage is a share of the room between the
    // margins. For example, a room of 600 with a 50% table gives 300. Any other type of width
    // fills the room.
    qreal width = tableLength.type() == QTextLength::FixedLength        ? tableLength.rawValue()
                  : tableLength.type() == QTextLength::PercentageLength ? room * tableLength.rawValue() / 100
                                                                        : room;
    outer_ = outerBorders();
    const qreal frame = outer_.left + outer_.right;
    // This is the width left for the columns themselves. For example, a width of 300, outer
    // borders of 1+1, 3 columns and a spacing of 2 gives 300 − 2 − 4·2 = 290.
    const qreal inner = std::max<qreal>(0, width - frame - (columns + 1) * spacing_);
    // Columns of a fixed width or a share of the table's keep it; the others share what is left
    // equally. Measuring them by their content, as Qt does, would mean laying out every cell.
    const QList<QTextLength> constraints = f.columnWidthConstraints();
    std::vector<qreal> widths(std::size_t(columns), -1);
    qreal known = 0;
    int variable = 0;
    for (int c = 0; c < columns; ++c) {
        const QTextLength w = constraints.value(c);
        if (w.type() == QTextLength::FixedLength)
            widths[std::size_t(c)] = std::max<qreal>(0, w.rawValue());
        else if (w.type() == QTextLength::PercentageLength)
            widths[std::size_t(c)] = inner * std::max<qreal>(0, w.rawValue()) / 100;
        else
            ++variable;
        known += std::max<qreal>(0, widths[std::size_t(c)]);
    }
    if (variable > 0) {
        // The columns without a constraint split what the others leave, each getting at least 1.
        // For example, with 290 inner, one fixed column of 90 and two free columns, each free
        // column gets 100.
        const qreal share = std::max<qreal>(1, (inner - known) / variable);
        for (qreal &w : widths)
            if (w < 0)
                w = share;
    } else if (tableLength.type() == QTextLength::VariableLength) {
        width = known + frame + (columns + 1) * spacing_; // as wide as its columns
    }
    columnLefts_.clear();
    // Each entry is a column's left edge, measured from the table's left margin. The extra last
    // entry is the right edge after the final spacing.
    qreal x = outer_.left + spacing_;
    for (const qreal w : widths) {
        columnLefts_.push_back(x);
        x += w + spacing_;
    }
    columnLefts_.push_back(x);
    // Fixed columns wider than the table make the table wider than its format asks for, never
    // narrower.
    width_ = std::max(width, x + outer_.right);
    const qreal free = std::max<qreal>(0, room - width_);
    // left_ is the offset of an aligned table within the free room. For a table in a cell it
    // becomes the x of that table's offset.
    left_ = f.alignment() & Qt::AlignHCenter ? free / 2 : f.alignment() & Qt::AlignRight ? free : 0;

    const std::size_t rows = std::size_t(table_->rows());
    // Each row starts out estimated and not laid out, with no cell boxes, and every nested layout
    // is dropped.
    rows_.assign(std::vector<double>(rows, estimatedRow()));
    laidOut_.assign(rows, 0);
    cells_.assign(rows, {});
    nested_.clear();
}

double RVTableLayout::estimatedRow() const
{
    // The estimate is one line, the padding above and below, one pixel for a grid line, and the
    // spacing. For example, a line height of 16 with padding 2 and no spacing gives 16 + 4 + 1 =
    // 21.
    return lineHeight_ + 2 * padding_ + 1 + spacing_;
}

bool RVTableLayout::rowsChanged(int first, int were, int now)
{
    const int size = rowCount();
    // The change is refused when it does not match the table as it is now. For example, with 5
    // rows stored, first = 2, were = 1 and now = 3, the table must have 7 rows.
    if (first < 0 || were < 0 || now < 0 || first + were > size || size - were + now != table_->rows())
        return false;
    const auto at = [first](auto &v) { return v.begin() + first; };
    // Only the changed rows go back to estimates; the rows around them keep their laid-out heights
    // and boxes.
    rows_.splice(std::size_t(first), std::size_t(were), std::vector<double>(std::size_t(now), estimatedRow()));
    laidOut_.erase(at(laidOut_), at(laidOut_) + were);
    laidOut_.insert(at(laidOut_), std::size_t(now), 0);
    cells_.erase(at(cells_), at(cells_) + were);
    cells_.insert(at(cells_), std::size_t(now), {});
    return true;
}

qreal RVTableLayout::rowTop(int row) const
{
    return marginTop_ + outer_.top + spacing_ + rows_.top(std::size_t(row));
}

qreal RVTableLayout::rowHeight(int row) const
{
    // The height stored in rows_ includes the spacing after the row, which is not part of the row.
    return rows_.height(std::size_t(row)) - spacing_;
}

qreal RVTableLayout::columnLeft(int column) const
{
    return marginLeft_ + columnLefts_[std::size_t(column)];
}

qreal RVTableLayout::spanWidth(int column, int span) const
{
    // A span that runs past the last column stops at the right edge. The width is the next edge
    // after the span, minus one spacing, minus the first column's edge.
    const int end = std::min(column + span, int(columnLefts_.size()) - 1);
    return std::max<qreal>(0, columnLefts_[std::size_t(end)] - spacing_ - columnLefts_[std::size_t(column)]);
}

std::pair<int, int> RVTableLayout::band(int row) const
{
    // The band widens until no cell in it reaches outside. For example, when row 2 is asked for
    // and a cell starts at row 1 spanning 3 rows, first becomes 1, the scan restarts there, and
    // the band is rows 1 to 3.
    int first = row, last = row;
    const int columns = table_->columns();
    for (int r = first; r <= last; ++r) {
        for (int c = 0; c < columns;) {
            const QTextTableCell cell = table_->cellAt(r, c);
            if (!cell.isValid())
                break;
            last = std::max(last, cell.row() + cell.rowSpan() - 1);
            if (cell.row() < first) {
                first = cell.row();
                // After the loop's ++r, the scan starts again at the new first row, so cells there
                // that span further down are found too.
                r = first - 1; // the rows above are looked at too
                break;
            }
            // The column moves on past the whole span, and always by at least one, so a zero span
            // cannot stall the loop.
            c = cell.column() + std::max(1, cell.columnSpan());
        }
    }
    return {first, std::min(last, rowCount() - 1)};
}

void RVTableLayout::ensureRow(int row)
{
    // Rows out of range and rows already laid out are left as they are. Only a reset or
    // rowsChanged() makes a row estimated again.
    if (row < 0 || row >= rowCount() || laidOut_[std::size_t(row)])
        return;
    const auto [first, last] = band(row);
    layOutBand(first, last);
}

void RVTableLayout::ensureAll()
{
    for (int row = 0; row < rowCount(); ++row)
        ensureRow(row);
}

void RVTableLayout::layOutBand(int first, int last)
{
    // Nested layouts whose table() no longer gives a table are dropped before the band fills
    // nested_ again.
    std::erase_if(nested_, [](const auto &entry) { return !entry.second->table(); });
    const int count = last - first + 1, columns = table_->columns();
    std::vector<qreal> heights(std::size_t(count), 0);
    std::vector<RVRowProps> rules(static_cast<std::size_t>(count));
    struct Spanning {
        int row, span;
        qreal need;
    };
    std::vector<Spanning> spanning;
    for (int r = first; r <= last; ++r) {
        auto &row = cells_[std::size_t(r)];
        row.clear();
        RVRowProps &rule = rules[std::size_t(r - first)];
        for (int c = 0; c < columns;) {
            const QTextTableCell cell = table_->cellAt(r, c);
            if (!cell.isValid())
                break;
            const int span = std::max(1, cell.columnSpan());
            if (cell.row() == r && cell.column() == c) {
                const Insets in = insets(cell);
                // Each cell is laid out once, in the row where it starts. Its content width is its
                // span's width less its insets, and never below 1.
                const qreal content = layOutContent(cell, std::max<qreal>(1, spanWidth(c, span) - in.left - in.right));
                row.push_back({c, content});
                const qreal need = content + in.top + in.bottom;
                if (cell.rowSpan() > 1)
                    spanning.push_back({r, cell.rowSpan(), need});
                else
                    heights[std::size_t(r - first)] = std::max(heights[std::size_t(r - first)], need);
                // The row keeps the height rule of the first cell, in column order, whose rule is
                // not Auto.
                if (rule.heightType == RVRowHeightType::Auto)
                    rule = rvtable::rowProps(cell.format().toTableCellFormat());
            }
            c = cell.column() + span;
        }
    }
    for (int i = 0; i < count; ++i) {
        const RVRowProps &rule = rules[std::size_t(i)];
        // Exactly replaces the content's height, while AtLeast only raises it.
        if (rule.heightType == RVRowHeightType::Exactly)
            heights[std::size_t(i)] = rule.height;
        else if (rule.heightType == RVRowHeightType::AtLeast)
            heights[std::size_t(i)] = std::max<qreal>(heights[std::size_t(i)], rule.height);
    }
    // A merged cell taller than the rows it spans makes its last row taller, unless that row's
    // height is fixed.
    for (const Spanning &s : spanning) {
        const int end = std::min(s.row + s.span - 1, last);
        // For example, a cell over rows 1–2 whose heights are 20 and 20, with spacing 2, has 42 of
        // room. If it needs 50, row 2 grows by 8.
        qreal room = (end - s.row) * spacing_;
        for (int r = s.row; r <= end; ++r)
            room += heights[std::size_t(r - first)];
        if (s.need > room && rules[std::size_t(end - first)].heightType != RVRowHeightType::Exactly)
            heights[std::size_t(end - first)] += s.need - room;
    }
    for (int r = first; r <= last; ++r) {
        // Each row stores its final height plus the spacing, and rowLayouts_ counts every row laid
        // out.
        rows_.set(std::size_t(r), heights[std::size_t(r - first)] + spacing_);
        laidOut_[std::size_t(r)] = 1;
        ++rowLayouts_;
    }
}

qreal RVTableLayout::layOutContent(const QTextTableCell &cell, qreal width)
{
    const QTextDocument &doc = *table_->document();
    qreal y = 0;
    // The cell's blocks and frames are stacked from the top, and y is the height so far. Frames
    // that are not tables add no height.
    for (auto it = cell.begin(); !it.atEnd(); ++it) {
        if (QTextFrame *frame = it.currentFrame()) {
            auto *inner = qobject_cast<QTextTable *>(frame);
            if (!inner)
                continue;
            // A table in a cell is small (nesting is limited) and laid out whole with its row.
            auto &slot = nested_[frame];
            // A layout is kept per frame and rebuilt only when that frame now belongs to another
            // table. It is laid out whole at the cell's content width each time the row is laid
            // out.
            if (!slot || slot->table() != inner)
                slot = std::make_unique<RVTableLayout>(*inner, lineHeight_);
            slot->available_ = width;
            slot->reset();
            slot->ensureAll();
            // offset_ is the nested table's position inside the cell's content: its alignment
            // offset across, and its place in the stack down.
            slot->offset_ = QPointF(slot->left_, y);
            y += slot->size().height();
        } else {
            const QTextBlock block = it.currentBlock();
            const qreal height = rvlines::layOut(doc, block, width);
            // The block's lines are placed below the block's top margin, at the current height in
            // the cell.
            block.layout()->setPosition(QPointF(0, y + block.blockFormat().topMargin()));
            y += height;
        }
    }
    return y;
}

RVTableLayout::Side RVTableLayout::side(const QTextTableCell &cell, Edge edge) const
{
    // The result is the cell's own line on that edge. outer tells whether the edge lies on the
    // table's outside; for the right and bottom edges this counts a span reaching the last column
    // or row.
    const QTextTableCellFormat f = cell.format().toTableCellFormat();
    qreal width = 0;
    QTextFrameFormat::BorderStyle style = QTextFrameFormat::BorderStyle_None;
    QBrush brush;
    bool outer = false;
    switch (edge) {
    case Left:
        width = f.leftBorder(), style = f.leftBorderStyle(), brush = f.leftBorderBrush();
        outer = cell.column() == 0;
        break;
    case Top:
        width = f.topBorder(), style = f.topBorderStyle(), brush = f.topBorderBrush();
        outer = cell.row() == 0;
        break;
    case Right:
        width = f.rightBorder(), style = f.rightBorderStyle(), brush = f.rightBorderBrush();
        outer = cell.column() + cell.columnSpan() >= table_->columns();
        break;
    case Bottom:
        width = f.bottomBorder(), style = f.bottomBorderStyle(), brush = f.bottomBorderBrush();
        outer = cell.row() + cell.rowSpan() >= table_->rows();
        break;
    }
    if (style != QTextFrameFormat::BorderStyle_None && width > 0)
        return {width, brush, outer};
    // Without a border of its own a collapsed cell shows the table's grid: one pixel between cells,
    // the table's own border going round the outer ones. (Separate cells have the table's border
    // round each of them besides.)
    if (!collapse_ || border_ <= 0 || outer)
        return {0, {}, outer};
    return {1.0, borderBrush_, outer};
}

RVTableLayout::Insets RVTableLayout::insets(const QTextTableCell &cell) const
{
    const QTextTableCellFormat f = cell.format().toTableCellFormat();
    const auto inset = [&](Edge edge, QTextFormat::Property padding) {
        const qreal pad = f.hasProperty(padding) ? f.doubleProperty(padding) : padding_;
        const qreal line = side(cell, edge).width;
        // Collapsed, a cell gets only half of a shared line, since its neighbour takes the other
        // half. Separate, it gets the whole line plus the table's border round it. For example, a
        // padding of 2 with a collapsed line of 1 gives an inset of 2.5.
        return pad + (collapse_ ? line / 2 : line + border_);
    };
    return {inset(Left, QTextFormat::TableCellLeftPadding), inset(Top, QTextFormat::TableCellTopPadding),
            inset(Right, QTextFormat::TableCellRightPadding), inset(Bottom, QTextFormat::TableCellBottomPadding)};
}

QRectF RVTableLayout::cellRect(const QTextTableCell &cell)
{
    ensureRow(cell.row());
    // The last row a cell spans is clamped to the table, so a span that runs past the bottom ends
    // at the last row.
    const int last = std::min(cell.row() + cell.rowSpan(), rowCount()) - 1;
    const qreal top = rowTop(cell.row());
    return {columnLeft(cell.column()), top, spanWidth(cell.column(), cell.columnSpan()),
            rowTop(last) + rowHeight(last) - top};
}

const RVTableLayout::CellBox *RVTableLayout::box(const QTextTableCell &cell)
{
    // Lines Qt let go of (a change it told of in a way that did not reach this row) are laid out
    // again with the row.
    if (laidOut_[std::size_t(cell.row())] && cell.firstCursorPosition().block().layout()->lineCount() == 0) {
        const auto [first, last] = band(cell.row());
        layOutBand(first, last);
    }
    ensureRow(cell.row());
    // This searches the boxes of the cell's starting row by column, and it is null when there is
    // no box for that column.
    for (const CellBox &b : cells_[std::size_t(cell.row())])
        if (b.column == cell.column())
            return &b;
    return nullptr;
}

QPointF RVTableLayout::contentOrigin(const QTextTableCell &cell)
{
    const QRectF rect = cellRect(cell);
    const Insets in = insets(cell);
    const CellBox *b = box(cell);
    // The space left over is shared out by vertical alignment. For example, a rect of 40 with
    // insets of 3 + 3 and content of 20 leaves 14, so a middle-aligned cell moves down 7.
    const qreal free = rect.height() - in.top - in.bottom - (b ? b->contentHeight : 0);
    qreal down = 0;
    if (free > 0) {
        const auto align = cell.format().toTableCellFormat().verticalAlignment();
        down = align == QTextCharFormat::AlignMiddle ? free / 2 : align == QTextCharFormat::AlignBottom ? free : 0;
    }
    return rect.topLeft() + QPointF(in.left, in.top + down);
}

RVTableLayout *RVTableLayout::nested(QTextFrame *frame)
{
    // Laying out the row that holds the frame is what creates its layout in nested_. The pointer
    // is returned only while that layout still belongs to this frame.
    const QTextTableCell cell = table_->cellAt(frame->firstPosition());
    if (!cell.isValid())
        return nullptr;
    ensureRow(cell.row());
    const auto it = nested_.find(frame);
    return it != nested_.end() && it->second->table() == frame ? it->second.get() : nullptr;
}

int RVTableLayout::rowLayouts() const
{
    return rowLayouts_;
}

int RVTableLayout::hitTest(QPointF point, Qt::HitTestAccuracy accuracy)
{
    // With no rows or column edges, an exact hit finds nothing, and any other hit goes to the
    // table's start.
    if (rowCount() == 0 || columnLefts_.size() < 2)
        return accuracy == Qt::ExactHit ? -1 : table_->firstPosition();
    const qreal y = point.y() - rowTop(0);
    std::size_t row = rows_.at(y);
    ensureRow(int(row));
    // Rows above laid out more exactly may have moved the one at this height: look again once.
    if (const std::size_t again = rows_.at(y); again != row) {
        row = again;
        ensureRow(int(row));
    }
    const qreal x = point.x() - marginLeft_;
    // The last edge is left out of the search, so a point right of the table falls in the last
    // column. A point left of the first column is clamped into column 0.
    const auto right = std::upper_bound(columnLefts_.begin(), columnLefts_.end() - 1, x);
    const int column = std::clamp(int(right - columnLefts_.begin()) - 1, 0, table_->columns() - 1);
    const QTextTableCell cell = table_->cellAt(int(row), column);
    return hitTestContent(cell, point - contentOrigin(cell), accuracy);
}

int RVTableLayout::hitTestContent(const QTextTableCell &cell, QPointF point, Qt::HitTestAccuracy accuracy)
{
    QTextBlock last;
    // The first block whose bottom, margin included, lies below the point takes the hit. A nested
    // table takes it if the point lies above that table's bottom. Below everything, the hit goes
    // to the last block.
    for (auto it = cell.begin(); !it.atEnd(); ++it) {
        if (QTextFrame *frame = it.currentFrame()) {
            RVTableLayout *inner = nested(frame);
            if (inner && point.y() < inner->offset_.y() + inner->size().height())
                return inner->hitTest(point - inner->offset_, accuracy);
            continue;
        }
        last = it.currentBlock();
        const QTextLayout *layout = last.layout();
        const qreal bottom = layout->position().y() + layout->boundingRect().height() + last.blockFormat().bottomMargin();
        if (point.y() < bottom)
            break;
    }
    if (!last.isValid())
        return accuracy == Qt::ExactHit ? -1 : cell.firstPosition();
    return rvlines::hitTest(last, point - last.layout()->position(), accuracy);
}

void RVTableLayout::draw(QPainter &painter, QPointF origin, const QRectF &clip, const rvlines::Drawing &drawing)
{
    if (rowCount() == 0 || columnLefts_.size() < 2)
        return;
    const QRectF local = clip.translated(-origin);
    // The first row is laid out before it is asked for again, so the row at the clip's top comes
    // from exact heights.
    ensureRow(int(rows_.at(local.top() - rowTop(0))));
    const int first = int(rows_.at(local.top() - rowTop(0)));
    int last = first;
    // Each row is laid out before its top is read, so the rows drawn stop at the first one that
    // truly starts below the clip.
    for (int r = first; r < rowCount(); ++r) {
        ensureRow(r);
        if (rowTop(r) > local.bottom())
            break;
        last = r;
    }
    // The table's box lies within its margins and takes both the background and the outer border.
    const QRectF box(origin + QPointF(marginLeft_, marginTop_),
                     QSizeF(width_, size().height() - marginTop_ - marginBottom_));
    if (background_.style() != Qt::NoBrush)
        painter.fillRect(box & clip, background_);

    // Each cell once, in the row it starts in; in the first row drawn also those merged into it
    // from above.
    std::vector<QTextTableCell> cells;
    const int columns = table_->columns();
    for (int r = first; r <= last; ++r)
        for (int c = 0; c < columns;) {
            const QTextTableCell cell = table_->cellAt(r, c);
            if (!cell.isValid())
                break;
            if (cell.column() == c && (cell.row() == r || r == first))
                cells.push_back(cell);
            c = cell.column() + std::max(1, cell.columnSpan());
        }
    // A selection of whole cells shows them selected.
    const QAbstractTextDocumentLayout::Selection *cellSelection = nullptr;
    int selRow = 0, selRows = 0, selColumn = 0, selColumns = 0;
    // When more than one cell selection is in this table, the last one is used.
    for (const auto &s : drawing.context.selections)
        if (s.cursor.hasComplexSelection() && s.cursor.currentTable() == table_) {
            cellSelection = &s;
            s.cursor.selectedTableCells(&selRow, &selRows, &selColumn, &selColumns);
        }
    for (const QTextTableCell &cell : cells) {
        const bool selected = cellSelection && cell.row() >= selRow && cell.row() < selRow + selRows &&
                              cell.column() >= selColumn && cell.column() < selColumn + selColumns;
        if (!selected) {
            drawCell(painter, cell, origin, clip, drawing, false);
            continue;
        }
        // The selection's format is passed on so that drawCell fills a selected cell with its
        // background.
        const rvlines::Drawing whole{drawing.context, drawing.cursorWidth, &cellSelection->format};
        drawCell(painter, cell, origin, clip, whole, true);
    }
    // The borders are drawn after every cell, so no later cell's background covers them.
    drawBorders(painter, cells, origin);
    // The table's own border goes over everything else, inside the box's edges.
    if (border_ > 0)
        for (const QRectF &edge : edges(box, border_))
            painter.fillRect(edge, borderBrush_);
}

std::array<QRectF, 4> RVTableLayout::edges(const QRectF &r, qreal width)
{
    // The strips are the top, bottom, left and right, each `width` thick and lying inside r.
    return {QRectF(r.left(), r.top(), r.width(), width), QRectF(r.left(), r.bottom() - width, r.width(), width),
            QRectF(r.left(), r.top(), width, r.height()), QRectF(r.right() - width, r.top(), width, r.height())};
}

void RVTableLayout::drawCell(QPainter &painter, const QTextTableCell &cell, QPointF origin, const QRectF &clip,
                             const rvlines::Drawing &drawing, bool selected)
{
    const QRectF rect = cellRect(cell).translated(origin);
    // Cells outside the clip are skipped, but laying them out has already happened in draw().
    if (!rect.intersects(clip))
        return;
    const QBrush back = cell.format().background();
    if (back.style() != Qt::NoBrush)
        painter.fillRect(rect, back);
    if (selected && drawing.wholeSelection)
        painter.fillRect(rect, drawing.wholeSelection->background());
    const QPointF content = origin + contentOrigin(cell);
    const CellBox *b = box(cell);
    // Content taller than its row (a row of an exact height) is cut at the cell's edge.
    const bool cut = b && content.y() + b->contentHeight > rect.bottom();
    // The clip is narrowed only when the content overflows, so content that fits is not clipped to
    // the cell.
    const QRectF area = cut ? clip & rect : clip;
    // save() and restore() keep the narrowed clip from reaching the next cell.
    painter.save();
    if (cut)
        painter.setClipRect(area, Qt::IntersectClip);
    for (auto it = cell.begin(); !it.atEnd(); ++it) {
        if (QTextFrame *frame = it.currentFrame()) {
            if (RVTableLayout *inner = nested(frame))
                inner->draw(painter, content + inner->offset_, area, drawing);
        } else {
            rvlines::draw(painter, it.currentBlock(), content, area, drawing);
        }
    }
    painter.restore();
}

void RVTableLayout::drawBorders(QPainter &painter, const std::vector<QTextTableCell> &cells, QPointF origin) const
{
    // Where two borders meet the wider one shows: the narrow ones are drawn first.
    struct Line {
        QRectF rect;
        qreal width;
        QBrush brush;
    };
    std::vector<Line> lines;
    for (const QTextTableCell &cell : cells) {
        const int last = std::min(cell.row() + cell.rowSpan(), rowCount()) - 1;
        const qreal top = rowTop(cell.row());
        const QRectF r = QRectF(columnLeft(cell.column()), top, spanWidth(cell.column(), cell.columnSpan()),
                                rowTop(last) + rowHeight(last) - top)
                             .translated(origin);
        // Separate cells have the table's border round each of them, and their own inside it.
        const qreal frame = collapse_ ? 0 : border_;
        if (frame > 0)
            for (const QRectF &edge : edges(r, frame))
                lines.push_back({edge, frame, borderBrush_});
        const QRectF inner = r.adjusted(frame, frame, -frame, -frame);
        for (const Edge edge : {Left, Top, Right, Bottom}) {
            const Side s = side(cell, edge);
            if (s.width <= 0)
                continue;
            // Collapsed lines stand on the line between the cells (the outer ones in the table's
            // room round the cells), separate ones inside the cell; across the row the lines reach
            // over the corners.
            const qreal w = s.width, out = collapse_ ? (s.outer ? w : w / 2) : 0;
            QRectF line;
            switch (edge) {
            case Left: line = QRectF(inner.left() - out, inner.top(), w, inner.height()); break;
            case Right: line = QRectF(inner.right() + out - w, inner.top(), w, inner.height()); break;
            case Top: line = QRectF(inner.left() - out, inner.top() - out, inner.width() + 2 * out, w); break;
            case Bottom: line = QRectF(inner.left() - out, inner.bottom() + out - w, inner.width() + 2 * out, w); break;
            }
            lines.push_back({line, w, s.brush});
        }
    }
    // The sort is stable, so lines of equal width are drawn in cell order, and a later cell's line
    // covers an earlier one.
    std::stable_sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) { return a.width < b.width; });
    for (const Line &l : lines)
        painter.fillRect(l.rect, l.brush);
}

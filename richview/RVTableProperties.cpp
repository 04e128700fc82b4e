/*
 * Converts between the RV property structs and Qt's table and cell formats, in both directions.
 * The readers (tableProps, rowProps, cellProps) start from the struct's defaults and overwrite a
 * field only where the Qt format carries a visible value. The writers set or clear Qt properties
 * from a struct. kSides pairs each border side's struct fields with its three Qt properties, so
 * one loop reads or writes all four sides through member pointers. A cell's width is kept in the
 * table's column width constraints rather than in the cell format, so setCellProps writes the
 * table format as well.
 */
#include "RVTableProperties.h"

#include <QTextCursor>
#include <QTextTable>
#include <algorithm>

namespace rvtable {

namespace {

// Keeps only the red, green and blue of the brush's color; its alpha and its pattern are dropped.
RVColor colorOf(const QBrush &brush)
{
    const QColor c = brush.color();
    return rvColor(c.red(), c.green(), c.blue());
}

// One side of a cell's border: its fields here and its properties in Qt's cell format.
struct Side {
    int RVCellProps::*width;
    RVColor RVCellProps::*color;
    QTextFormat::Property widthProperty, styleProperty, brushProperty;
};

// In the order Left, Top, Right, Bottom; the readers and writers treat every side alike through
// these member pointers.
constexpr Side kSides[] = {
    {&RVCellProps::leftWidth, &RVCellProps::leftColor, QTextFormat::TableCellLeftBorder,
     QTextFormat::TableCellLeftBorderStyle, QTextFormat::TableCellLeftBorderBrush},
    {&RVCellProps::topWidth, &RVCellProps::topColor, QTextFormat::TableCellTopBorder,
     QTextFormat::TableCellTopBorderStyle, QTextFormat::TableCellTopBorderBrush},
    {&RVCellProps::rightWidth, &RVCellProps::rightColor, QTextFormat::TableCellRightBorder,
     QTextFormat::TableCellRightBorderStyle, QTextFormat::TableCellRightBorderBrush},
    {&RVCellProps::bottomWidth, &RVCellProps::bottomColor, QTextFormat::TableCellBottomBorder,
     QTextFormat::TableCellBottomBorderStyle, QTextFormat::TableCellBottomBorderBrush},
};

// Center comes first, so when reading, a format that has the horizontal-center flag is read as
// Center even if other flags are set too.
constexpr std::pair<Qt::Alignment, RVTableAlign> kAlignments[] = {
    {Qt::AlignHCenter, RVTableAlign::Center}, {Qt::AlignRight, RVTableAlign::Right}, {Qt::AlignLeft, RVTableAlign::Left}};

// A vertical alignment not listed here leaves the default Top when a cell is read.
constexpr std::pair<QTextCharFormat::VerticalAlignment, RVCellVAlign> kVAligns[] = {
    {QTextCharFormat::AlignMiddle, RVCellVAlign::Center}, {QTextCharFormat::AlignBottom, RVCellVAlign::Bottom},
    {QTextCharFormat::AlignTop, RVCellVAlign::Top}};

} // namespace

// A width of any other length type leaves Auto with a width of 0.
RVTableProps tableProps(const QTextTableFormat &f)
{
    RVTableProps p;
    const QTextLength width = f.width();
    // The raw value is cut to an int, so 37.5 percent reads as 37.
    if (width.type() == QTextLength::FixedLength)
        p = {RVTableWidthType::Fixed, int(width.rawValue())};
    else if (width.type() == QTextLength::PercentageLength)
        p = {RVTableWidthType::Percent, int(width.rawValue())};
    for (const auto &[qt, align] : kAlignments)
        if (f.alignment() & qt) {
            p.alignment = align;
            break;
        }
    // A border whose style is None reads as width 0, whatever width the format holds.
    if (f.borderStyle() != QTextFrameFormat::BorderStyle_None)
        p.borderWidth = int(f.border());
    if (f.borderBrush().style() != Qt::NoBrush)
        p.borderColor = colorOf(f.borderBrush());
    // Spacing reads as 0 while borders collapse, which matches setTableProps: it collapses borders
    // exactly when the spacing is 0.
    p.cellSpacing = f.borderCollapse() ? 0 : int(f.cellSpacing());
    p.cellPadding = int(f.cellPadding());
    if (f.background().style() != Qt::NoBrush)
        p.backColor = colorOf(f.background());
    return p;
}

void setTableProps(QTextTableFormat &f, const RVTableProps &p)
{
    switch (p.widthType) {
    case RVTableWidthType::Auto: f.setWidth(QTextLength()); break;
    case RVTableWidthType::Fixed: f.setWidth(QTextLength(QTextLength::FixedLength, p.width)); break;
    case RVTableWidthType::Percent: f.setWidth(QTextLength(QTextLength::PercentageLength, p.width)); break;
    }
    // At most one entry matches, since each RVTableAlign value appears once. setAlignment replaces
    // the whole alignment with that one horizontal flag.
    for (const auto &[qt, align] : kAlignments)
        if (align == p.alignment)
            f.setAlignment(qt);
    // Qt's default frame border is raised; tables here have flat lines.
    f.setBorder(p.borderWidth);
    f.setBorderStyle(p.borderWidth > 0 ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None);
    f.setBorderBrush(toQColor(p.borderColor));
    // Qt lays out cell spacing only between separate borders.
    f.setBorderCollapse(p.cellSpacing == 0);
    f.setCellSpacing(p.cellSpacing);
    f.setCellPadding(p.cellPadding);
    // A color that converts to an invalid QColor clears the background instead of setting it.
    if (const QColor back = toQColor(p.backColor); back.isValid())
        f.setBackground(back);
    else
        f.clearBackground();
}

RVRowProps rowProps(const QTextTableCellFormat &f)
{
    return rowPropsOfSigned(f.intProperty(rvprop::RowHeight));
}

void setRowProps(QTextTableCellFormat &f, const RVRowProps &p)
{
    // Auto comes out as 0, and 0 clears the property, so an automatic row leaves nothing in the
    // format.
    if (const int h = signedRowHeight(p); h != 0)
        f.setProperty(rvprop::RowHeight, h);
    else
        f.clearProperty(rvprop::RowHeight);
}

// The height is clamped before it gets its sign, so Exactly 10000 gives -8192. Auto gives 0
// whatever its height, and so does AtLeast 0, which therefore reads back as Auto.
int signedRowHeight(const RVRowProps &p)
{
    const int h = std::clamp(p.height, 0, kMaxRowHeight);
    switch (p.heightType) {
    case RVRowHeightType::AtLeast: return h;
    case RVRowHeightType::Exactly: return -h;
    case RVRowHeightType::Auto: break;
    }
    return 0;
}

RVRowProps rowPropsOfSigned(int height)
{
    // Clamped to the same range; for example -20 gives Exactly 20.
    height = std::clamp(height, -kMaxRowHeight, kMaxRowHeight);
    if (height > 0)
        return {RVRowHeightType::AtLeast, height};
    if (height < 0)
        return {RVRowHeightType::Exactly, -height};
    return {};
}

RVCellProps cellProps(const QTextTable &table, const QTextTableCell &cell)
{
    const QTextTableCellFormat f = cell.format().toTableCellFormat();
    RVCellProps p;
    if (f.background().style() != Qt::NoBrush)
        p.backColor = colorOf(f.background());
    for (const Side &s : kSides) {
        const int width = int(f.doubleProperty(s.widthProperty));
        // A side counts only if its style is not None and its width, cut to an int, is above 0; a
        // width of 0.5 is skipped.
        if (f.intProperty(s.styleProperty) == QTextFrameFormat::BorderStyle_None || width <= 0)
            continue;
        p.*s.width = width;
        p.*s.color = colorOf(f.brushProperty(s.brushProperty));
    }
    for (const auto &[qt, align] : kVAligns)
        if (f.verticalAlignment() == qt)
            p.vAlign = align;
    // The cell's width is the sum of the fixed constraints of the columns it spans, for example 40
    // + 60 = 100 for a span of two.
    const QList<QTextLength> widths = table.format().columnWidthConstraints();
    int width = 0;
    for (int c = cell.column(); c < cell.column() + cell.columnSpan(); ++c) {
        const QTextLength w = widths.value(c);
        // A column past the end of the list reads as a default (variable) length, so it too leaves
        // the width at 0.
        if (w.type() != QTextLength::FixedLength)
            return p; // a column as wide as its content makes the cell so
        width += int(w.rawValue());
    }
    p.width = width;
    return p;
}

void setCellFormatProps(QTextTableCellFormat &f, const RVCellProps &p)
{
    if (const QColor back = toQColor(p.backColor); back.isValid())
        f.setBackground(back);
    else
        f.clearBackground();
    // A side without a border of its own shows the table's lines, if the table has any.
    for (const Side &s : kSides) {
        const int width = std::clamp(p.*s.width, 0, kMaxBorder);
        if (width > 0) {
            f.setProperty(s.widthProperty, qreal(width));
            f.setProperty(s.styleProperty, int(QTextFrameFormat::BorderStyle_Solid));
            f.setProperty(s.brushProperty, QBrush(toQColor(p.*s.color)));
        } else {
            for (const int property : {s.widthProperty, s.styleProperty, s.brushProperty})
                f.clearProperty(property);
        }
    }
    for (const auto &[qt, align] : kVAligns)
        if (align == p.vAlign)
            f.setVerticalAlignment(qt);
}

void setCellProps(QTextTable &table, QTextTableCell &cell, const RVCellProps &p)
{
    QTextTableCellFormat f = cell.format().toTableCellFormat();
    setCellFormatProps(f, p);
    cell.setFormat(f);

    // Runs after setFormat, but the width it reads depends only on the table format. When the
    // width is unchanged, the table format is not touched.
    if (p.width == cellProps(table, cell).width)
        return;
    QTextTableFormat tf = table.format();
    QList<QTextLength> widths = tf.columnWidthConstraints();
    // Resizing makes every spanned index valid; any added entries are default (variable) lengths.
    widths.resize(table.columns());
    const int span = cell.columnSpan();
    const int width = std::clamp(p.width, 0, kMaxWidth);
    for (int i = 0; i < span; ++i) {
        // The remainder goes to the first columns: 100 pixels over a span of 3 gives 34, 33, 33.
        const int share = width / span + (i < width % span ? 1 : 0);
        // A width of 0 makes every spanned column variable again.
        widths[cell.column() + i] = width > 0 ? QTextLength(QTextLength::FixedLength, share) : QTextLength();
    }
    tf.setColumnWidthConstraints(widths);
    table.setFormat(tf);
}

void shareColumns(QTextTableFormat &format, int columns)
{
    if (format.width().type() != QTextLength::PercentageLength || columns <= 0)
        return;
    const QList<QTextLength> widths = format.columnWidthConstraints();
    // Widths of one kind (pixels or shares) are made shares of the whole in their proportions.
    qreal total = 0;
    int fixed = 0, shared = 0, variable = 0;
    for (int c = 0; c < columns; ++c) {
        const QTextLength w = widths.value(c);
        // Only a raw value above 0 counts as sized; a fixed or percentage column with 0 is counted
        // in none of the three kinds.
        const bool sized = w.rawValue() > 0;
        if (w.type() == QTextLength::FixedLength && sized)
            ++fixed;
        else if (w.type() == QTextLength::PercentageLength && sized)
            ++shared;
        else if (w.type() == QTextLength::VariableLength)
            ++variable;
        total += sized ? w.rawValue() : 0;
    }
    // Columns all sized in pixels, or all in percentages, are rescaled in proportion. Columns all
    // variable get equal shares. Any mix returns unchanged.
    const bool proportional = fixed == columns || shared == columns;
    if (!proportional && variable != columns)
        return;
    QList<QTextLength> shares;
    for (int c = 0; c < columns; ++c) {
        // Fixed widths of 100 and 300 give a total of 400 and shares of 25% and 75%. Percentages
        // of 20 and 20 become 50% each. Three variable columns get 33.33% each.
        const qreal share = proportional ? widths.value(c).rawValue() / total : 1.0 / columns;
        shares.append(QTextLength(QTextLength::PercentageLength, 100 * share));
    }
    format.setColumnWidthConstraints(shares);
}

std::vector<QTextTableCell> selectedCells(const QTextCursor &cursor)
{
    QTextTable *table = cursor.currentTable();
    if (!table)
        return {};
    int row = 0, rows = 0, column = 0, columns = 0;
    // Without a cell selection, rows and columns stay 0, so the result is the single cell at the
    // cursor.
    cursor.selectedTableCells(&row, &rows, &column, &columns);
    if (rows <= 0 || columns <= 0)
        return {table->cellAt(cursor)};
    std::vector<QTextTableCell> cells;
    for (int r = row; r < row + rows; ++r)
        for (int c = column; c < column + columns; ++c)
            if (const QTextTableCell cell = table->cellAt(r, c); cell.row() == r && cell.column() == c)
                cells.push_back(cell);
    return cells;
}

} // namespace rvtable

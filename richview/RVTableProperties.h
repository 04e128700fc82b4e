#pragma once
// The properties of a table, of its rows and of its cells, as the Table Properties dialog and the
// file formats see them, read from and written to Qt's table formats in this one place.
//
// What Qt's layout does with them: cell backgrounds, per-cell borders (the wider of two touching
// borders wins while the table's borders collapse), vertical alignment, padding, table width and
// alignment are its own. Cell spacing exists only where borders do not collapse, so a table with
// spacing is laid out with separate borders (and Qt then draws the table's border and background
// itself); without spacing the borders collapse and the table's background is painted by
// RVTableBackgrounds. Row heights are kept with the cells and in the files; Qt sizes every row to
// its content, RVLazyLayout (large tables) honours them.

#include "RVAttributes.h"

#include <QTextFormat>

#include <vector>

class QTextCursor;
class QTextTable;
class QTextTableCell;
class QTextTableCellFormat;
class QTextTableFormat;

enum class RVTableWidthType { Auto, Fixed, Percent };
enum class RVTableAlign { Left, Center, Right };
enum class RVCellVAlign { Top, Center, Bottom };
enum class RVRowHeightType { Auto, AtLeast, Exactly };

struct RVTableProps {
    RVTableWidthType widthType = RVTableWidthType::Auto;
    int width = 0; // pixels or percent of the text width, as widthType says
    RVTableAlign alignment = RVTableAlign::Left;
    int borderWidth = 0; // pixels; with collapsing borders the lines between cells are 1 pixel
    RVColor borderColor = 0x000000;
    int cellSpacing = 0, cellPadding = 2; // pixels
    RVColor backColor = rvNoColor;
    bool operator==(const RVTableProps &) const = default;
};

struct RVRowProps {
    RVRowHeightType heightType = RVRowHeightType::Auto;
    int height = 0; // pixels
    bool operator==(const RVRowProps &) const = default;
};

struct RVCellProps {
    RVColor backColor = rvNoColor;
    int leftWidth = 0, topWidth = 0, rightWidth = 0, bottomWidth = 0; // pixels; 0 = no border
    RVColor leftColor = 0x000000, topColor = 0x000000, rightColor = 0x000000, bottomColor = 0x000000;
    RVCellVAlign vAlign = RVCellVAlign::Top;
    int width = 0; // pixels, the columns the cell spans together; 0 = as the content needs
    bool operator==(const RVCellProps &) const = default;
};

enum class RVTableProperty { WidthType, Width, Alignment, BorderWidth, BorderColor, CellSpacing, CellPadding, BackColor, Count };
enum class RVRowProperty { HeightType, Height, Count };
enum class RVCellProperty {
    BackColor, LeftWidth, TopWidth, RightWidth, BottomWidth, LeftColor, TopColor, RightColor, BottomColor, VAlign,
    Width, Count
};

template <> struct RVStyleProperties<RVTableProps> {
    using Property = RVTableProperty;
    template <class F> static void forEach(F &&f)
    {
        using P = RVTableProperty;
        using S = RVTableProps;
        f(P::WidthType, &S::widthType);
        f(P::Width, &S::width);
        f(P::Alignment, &S::alignment);
        f(P::BorderWidth, &S::borderWidth);
        f(P::BorderColor, &S::borderColor);
        f(P::CellSpacing, &S::cellSpacing);
        f(P::CellPadding, &S::cellPadding);
        f(P::BackColor, &S::backColor);
    }
};

template <> struct RVStyleProperties<RVRowProps> {
    using Property = RVRowProperty;
    template <class F> static void forEach(F &&f)
    {
        f(RVRowProperty::HeightType, &RVRowProps::heightType);
        f(RVRowProperty::Height, &RVRowProps::height);
    }
};

template <> struct RVStyleProperties<RVCellProps> {
    using Property = RVCellProperty;
    template <class F> static void forEach(F &&f)
    {
        using P = RVCellProperty;
        using S = RVCellProps;
        f(P::BackColor, &S::backColor);
        f(P::LeftWidth, &S::leftWidth);
        f(P::TopWidth, &S::topWidth);
        f(P::RightWidth, &S::rightWidth);
        f(P::BottomWidth, &S::bottomWidth);
        f(P::LeftColor, &S::leftColor);
        f(P::TopColor, &S::topColor);
        f(P::RightColor, &S::rightColor);
        f(P::BottomColor, &S::bottomColor);
        f(P::VAlign, &S::vAlign);
        f(P::Width, &S::width);
    }
};

using RVTableAttributes = RVAttributes<RVTableProps>;
using RVRowAttributes = RVAttributes<RVRowProps>;
using RVCellAttributes = RVAttributes<RVCellProps>;

namespace rvprop {
// QTextTableCellFormat: the height of the row the cell starts in, pixels; above 0 at least, below 0
// exactly (as RTF's \trrh).
constexpr int RowHeight = QTextFormat::UserProperty + 40;
} // namespace rvprop

namespace rvtable {

// Limits the dialog and the readers hold values to.
constexpr int kMaxBorder = 100, kMaxSpacing = 100, kMaxWidth = 8192, kMaxRowHeight = 8192;

RVTableProps tableProps(const QTextTableFormat &format);
void setTableProps(QTextTableFormat &format, const RVTableProps &props);

RVRowProps rowProps(const QTextTableCellFormat &format);
void setRowProps(QTextTableCellFormat &format, const RVRowProps &props);
// The signed height RTF and the native format store: above 0 at least, below 0 exactly, 0 auto.
int signedRowHeight(const RVRowProps &props);
RVRowProps rowPropsOfSigned(int height);

// The cell's own properties and the width of the columns it spans.
RVCellProps cellProps(const QTextTable &table, const QTextTableCell &cell);
// Sets the cell's properties; its width goes to the columns it spans, shared out evenly.
void setCellProps(QTextTable &table, QTextTableCell &cell, const RVCellProps &props);
// All but the width, for readers that build the cell's format.
void setCellFormatProps(QTextTableCellFormat &format, const RVCellProps &props);

// The cells a selection of cells covers (each met once, however many it spans), or the cell the
// cursor stands in; none outside a table.
std::vector<QTextTableCell> selectedCells(const QTextCursor &cursor);

// A table fitted to a share of the text width gets its columns as shares of the whole, as word
// processors make them (Qt would size them by their content): equal shares for columns without
// widths of their own; for columns that all have widths of one kind (pixels or shares), shares in
// their proportions. A table of a fixed or automatic width, or of columns partly sized, is left as
// it is.
void shareColumns(QTextTableFormat &format, int columns);

} // namespace rvtable

#pragma once
// One table as RVLazyLayout lays it out. Its columns are worked out once for the width it stands in;
// its rows are laid out only when something asks for them (a repaint, a hit test, the caret) and the
// others stand at an estimated height in a height index. A change in one cell lays out that cell's
// row again, and rows inserted or removed move the index along instead of laying anything out again.
//
// Coordinates are the table's own: (0, 0) is the top left of its box, margins included. The
// paragraphs in its cells keep their layouts' positions relative to their cell's content, as Qt's
// layout keeps them, so the table can move without touching them.

#include "RVHeightIndex.h"
#include "RVParagraphLines.h"

#include <QPointer>
#include <QRectF>
#include <QTextTable>
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

class QPainter;

class RVTableLayout
{
public:
    RVTableLayout(QTextTable &table, qreal lineHeight);

    // Null once the table is gone from the document.
    QTextTable *table() const { return table_; }

    // Puts the table into a container `width` wide; a new width works the columns out again and
    // estimates every row again.
    void setAvailableWidth(qreal width);
    // The table's box, margins included, and where it stands in its container (its alignment).
    QSizeF size() const;
    qreal left() const { return left_; }
    // Where a table inside a cell stands in the content of that cell.
    QPointF offset() const { return offset_; }

    // Everything again from the table's format: its columns, every row estimated.
    void reset();
    // The rows from `first` on changed: `were` rows before the change are `now` rows after it, each
    // estimated again. False when that does not fit the rows known (the caller then resets).
    bool rowsChanged(int first, int were, int now);
    int rowCount() const { return int(rows_.size()); }
    int columnCount() const { return int(columnLefts_.size()) - 1; }

    // Lays out the row and the rows its merged cells reach into, unless they are laid out.
    void ensureRow(int row);
    void ensureAll();

    // The cell's box, and the top left of its content (its vertical alignment included).
    QRectF cellRect(const QTextTableCell &cell);
    QPointF contentOrigin(const QTextTableCell &cell);
    // The layout of a table that stands in one of this table's cells, laid out with its row.
    RVTableLayout *nested(QTextFrame *frame);

    int hitTest(QPointF point, Qt::HitTestAccuracy accuracy);
    // Draws what of the table `clip` holds with the table's top left at `origin`.
    void draw(QPainter &painter, QPointF origin, const QRectF &clip, const rvlines::Drawing &drawing);

    // How many rows have been laid out since the table was met (again and again counting each time).
    int rowLayouts() const;

private:
    struct Side {
        qreal width = 0;
        QBrush brush;
        bool outer = false; // on the table's edge
    };
    enum Edge { Left, Top, Right, Bottom };
    struct Insets {
        qreal left = 0, top = 0, right = 0, bottom = 0;
    };
    // A laid-out cell that starts in a row: where it is and how tall its content is.
    struct CellBox {
        int column = 0;
        qreal contentHeight = 0;
    };

    void readFormat();
    Insets outerBorders() const;
    double estimatedRow() const;
    qreal rowTop(int row) const;
    qreal rowHeight(int row) const;
    // The rows that share merged cells with `row`, first and last.
    std::pair<int, int> band(int row) const;
    void layOutBand(int first, int last);
    qreal layOutContent(const QTextTableCell &cell, qreal width);
    Side side(const QTextTableCell &cell, Edge edge) const;
    Insets insets(const QTextTableCell &cell) const;
    qreal columnLeft(int column) const;
    qreal spanWidth(int column, int span) const;
    const CellBox *box(const QTextTableCell &cell);
    int hitTestContent(const QTextTableCell &cell, QPointF point, Qt::HitTestAccuracy accuracy);
    void drawCell(QPainter &painter, const QTextTableCell &cell, QPointF origin, const QRectF &clip,
                  const rvlines::Drawing &drawing, bool selected);
    void drawBorders(QPainter &painter, const std::vector<QTextTableCell> &cells, QPointF origin) const;
    // The four lines `width` wide along the inside of a rectangle.
    static std::array<QRectF, 4> edges(const QRectF &r, qreal width);

    QPointer<QTextTable> table_;
    qreal lineHeight_;
    qreal available_ = -1;
    // From the table's format.
    qreal border_ = 0, spacing_ = 0, padding_ = 0;
    qreal marginLeft_ = 0, marginTop_ = 0, marginRight_ = 0, marginBottom_ = 0;
    bool collapse_ = true;
    QBrush borderBrush_, background_;
    // Worked out for the available width.
    qreal width_ = 0, left_ = 0;
    Insets outer_; // the room round the cells: the table's border or its cells' outer lines
    std::vector<qreal> columnLefts_; // and the right edge of the last column after them
    QPointF offset_;
    // Each row's height with the spacing below it; whether it is laid out; its cells.
    RVHeightIndex rows_;
    std::vector<char> laidOut_;
    std::vector<std::vector<CellBox>> cells_;
    std::unordered_map<const QTextFrame *, std::unique_ptr<RVTableLayout>> nested_;
    int rowLayouts_ = 0;
};

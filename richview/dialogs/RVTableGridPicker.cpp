/*
 * Draws a 10-column by 8-row grid of cells with a caption beneath, and turns mouse moves, clicks
 * and arrow keys into a marked table size. rows_ and columns_ hold that size and are changed only
 * in mark(), which clamps the size and repaints. pick() marks a size and emits picked() unless the
 * size is empty. Leaving the widget clears the mark.
 */
#include "RVTableGridPicker.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

// Cell side, gap between cells and outer margin, in pixels; one cell plus one gap is a 20 px step.
constexpr int kCell = 18, kGap = 2, kMargin = 6;

} // namespace

RVTableGridPicker::RVTableGridPicker(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RVTableGridPicker"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

QSize RVTableGridPicker::sizeHint() const
{
    // Width is ten cells and nine gaps plus both margins: 2·6 + 10·20 − 2 = 210. Height adds a
    // caption line and a margin below the eight rows.
    return {2 * kMargin + kColumns * (kCell + kGap) - kGap,
            2 * kMargin + kRows * (kCell + kGap) + fontMetrics().height() + kMargin};
}

QRect RVTableGridPicker::cellRect(int row, int column) const
{
    return {kMargin + column * (kCell + kGap), kMargin + row * (kCell + kGap), kCell, kCell};
}

QPair<int, int> RVTableGridPicker::cellAt(const QPoint &point) const
{
    // Integer division by the 20 px step, so a point in the gap after a cell counts as that cell:
    // x = 30 gives (30 − 6) / 20 = 1, the second column.
    const int column = (point.x() - kMargin) / (kCell + kGap), row = (point.y() - kMargin) / (kCell + kGap);
    // The margin checks are needed because division truncates toward zero: x = 2 would otherwise
    // also give column 0.
    if (point.x() < kMargin || point.y() < kMargin || row >= kRows || column >= kColumns)
        return {0, 0};
    return {row + 1, column + 1};
}

void RVTableGridPicker::mark(int rows, int columns)
{
    rows = std::clamp(rows, 0, int(kRows));
    columns = std::clamp(columns, 0, int(kColumns));
    // A size with either side zero counts as none, so caption() and pick() need to test only
    // rows_.
    if (rows == 0 || columns == 0)
        rows = columns = 0;
    // Mouse moves that stay over the same cell cause no repaint.
    if (rows == rows_ && columns == columns_)
        return;
    rows_ = rows;
    columns_ = columns;
    update();
}

void RVTableGridPicker::pick(int rows, int columns)
{
    mark(rows, columns);
    // A click off the grid marks 0 × 0 and emits nothing.
    if (rows_ > 0)
        emit picked(rows_, columns_);
}

QString RVTableGridPicker::caption() const
{
    if (rows_ == 0)
        return QStringLiteral("Insert Table");
    // Columns come first: 3 columns and 2 rows read "3 × 2 Table".
    return QStringLiteral("%1 × %2 Table").arg(columns_).arg(rows_);
}

void RVTableGridPicker::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            const bool marked = r < rows_ && c < columns_;
            const QRect cell = cellRect(r, c);
            p.fillRect(cell, palette().color(marked ? QPalette::Highlight : QPalette::Base));
            p.setPen(palette().color(marked ? QPalette::Highlight : QPalette::Mid));
            // Shrinks the rectangle by one pixel so the outline stays inside the filled cell.
            p.drawRect(cell.adjusted(0, 0, -1, -1));
        }
    p.setPen(palette().color(QPalette::WindowText));
    const int top = kMargin + kRows * (kCell + kGap);
    p.drawText(QRect(kMargin, top, width() - 2 * kMargin, height() - top - kMargin / 2), Qt::AlignCenter, caption());
}

void RVTableGridPicker::mouseMoveEvent(QMouseEvent *event)
{
    const auto [row, column] = cellAt(event->position().toPoint());
    mark(row, column);
}

void RVTableGridPicker::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const auto [row, column] = cellAt(event->position().toPoint());
    pick(row, column);
}

void RVTableGridPicker::keyPressEvent(QKeyEvent *event)
{
    // From an empty mark, Right or Down marks 1 × 1; a Left or Up that takes a side to 0 clears
    // the mark.
    const int rows = std::max(rows_, 1), columns = std::max(columns_, 1);
    switch (event->key()) {
    case Qt::Key_Right: mark(rows, columns_ + 1); break;
    case Qt::Key_Left: mark(rows, columns - 1); break;
    case Qt::Key_Down: mark(rows_ + 1, columns); break;
    case Qt::Key_Up: mark(rows - 1, columns); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: pick(rows_, columns_); break;
    // Unhandled keys go to QWidget unaccepted; only the handled ones reach the accept below.
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void RVTableGridPicker::leaveEvent(QEvent *event)
{
    mark(0, 0);
    QWidget::leaveEvent(event);
}

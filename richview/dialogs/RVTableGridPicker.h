#pragma once
// The drop-down of the insert-table tool button: a grid of cells over which the mouse (or the arrow
// keys) marks how many rows and columns the new table gets; a click (or Enter) picks that size.

#include <QWidget>

class RVTableGridPicker : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRows = 8, kColumns = 10;

    explicit RVTableGridPicker(QWidget *parent = nullptr);

    // The size marked, 0 × 0 for none.
    int markedRows() const { return rows_; }
    int markedColumns() const { return columns_; }
    void mark(int rows, int columns);
    // Picks a size as a click on the grid does.
    void pick(int rows, int columns);

    QSize sizeHint() const override;

signals:
    void picked(int rows, int columns);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QRect cellRect(int row, int column) const;
    // The cell under a point of the widget, as 1-based row and column; 0 × 0 off the grid.
    QPair<int, int> cellAt(const QPoint &point) const;
    QString caption() const;

    int rows_ = 0, columns_ = 0;
};

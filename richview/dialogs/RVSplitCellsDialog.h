#pragma once
// Table > Split Cells: how many columns and rows the caret's cell becomes.

#include <QDialog>

class QSpinBox;

class RVSplitCellsDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kMaxParts = 20;

    RVSplitCellsDialog(int columns, int rows, QWidget *parent);

    int columns() const;
    int rows() const;
    void setColumns(int columns);
    void setRows(int rows);

private:
    QSpinBox *columns_, *rows_;
};

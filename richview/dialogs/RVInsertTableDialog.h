#pragma once
// Table > Insert Table: the new table's columns and rows, its width (as wide as the text, or a fixed
// width in pixels) and the width of the lines around its cells in pixels.

#include "RVTableEditing.h"

#include <QDialog>

class QRadioButton;
class QSpinBox;

class RVInsertTableDialog : public QDialog
{
    Q_OBJECT
public:
    RVInsertTableDialog(const rvtable::RVNewTable &table, QWidget *parent);

    rvtable::RVNewTable table() const;
    void setTable(const rvtable::RVNewTable &table);

private:
    QSpinBox *columns_, *rows_, *width_, *border_;
    QRadioButton *fitToText_, *fixedWidth_;
};

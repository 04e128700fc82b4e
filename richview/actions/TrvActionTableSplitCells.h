#pragma once
// Table > Split Cells: the caret's cell into the columns and rows a dialog asks for. A merged cell
// is offered back its own columns and rows, any other cell two columns.

#include "TrvAction.h"

class TrvActionTableSplitCells : public TrvAction
{
    Q_OBJECT
public:
    TrvActionTableSplitCells(RVActionContext &context, QObject *parent);

    void execute() override;
    void update() override;
};

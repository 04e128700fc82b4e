#pragma once
// Table > Table Properties: the table's, the selected rows' and the selected cells' properties (the
// caret's cell without a selection of cells) in one dialog, changed as one undo step.

#include "TrvAction.h"

class TrvActionTableProperties : public TrvAction
{
    Q_OBJECT
public:
    TrvActionTableProperties(RVActionContext &context, QObject *parent);

    void execute() override;
    void update() override;
};

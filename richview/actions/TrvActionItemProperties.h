#pragma once
// Format > Object Properties: the dialog of the picture, horizontal line or form control the caret
// stands right after (or the selection is), whose changes are one undo step.

#include "TrvAction.h"

class TrvActionItemProperties : public TrvAction
{
    Q_OBJECT
public:
    TrvActionItemProperties(RVActionContext &context, QObject *parent);

    void execute() override;
    void update() override;
};

#pragma once
// Format > Document Background: the background dialog for the document's colour, picture and the
// picture's position, all three changed as one undo step.

#include "TrvAction.h"

class TrvActionBackground : public TrvAction
{
    Q_OBJECT
public:
    TrvActionBackground(RVActionContext &context, QObject *parent);

    void execute() override;
    void update() override;
};

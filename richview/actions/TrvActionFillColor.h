#pragma once
// Fill Color: a colour for the selected text's background, the paragraphs' background, the table
// cell at the caret (offered only there) or the whole document, chosen in one dialog. One undo step.

#include "TrvAction.h"

class TrvActionFillColor : public TrvAction
{
    Q_OBJECT
public:
    TrvActionFillColor(RVActionContext &context, QObject *parent);

    void execute() override;
    void update() override;
};

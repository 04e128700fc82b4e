#pragma once
// Paste Special: the user chooses which of the clipboard's formats is pasted.

#include "TrvAction.h"

class TrvActionPasteSpecial : public TrvAction
{
    Q_OBJECT
public:
    TrvActionPasteSpecial(RVActionContext &context, QObject *parent);

    void execute() override;
    void update() override;
};

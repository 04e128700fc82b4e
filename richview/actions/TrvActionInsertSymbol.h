#pragma once
// Insert > Symbol: a character of the caret's font, chosen from a map of the characters the font has,
// goes in at the caret in the caret's text style.

#include "TrvAction.h"

class TrvActionInsertSymbol : public TrvAction
{
    Q_OBJECT
public:
    TrvActionInsertSymbol(RVActionContext &context, QObject *parent);

    void execute() override;
    void update() override;
};

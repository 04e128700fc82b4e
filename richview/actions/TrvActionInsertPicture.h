#pragma once
// Insert > Picture: a picture file chosen through the dialog runner goes in at the caret, shown no
// wider than the text. Its bytes are kept as they are; what cannot be decoded shows as a placeholder.

#include "TrvAction.h"

class TrvActionInsertPicture : public TrvAction
{
    Q_OBJECT
public:
    TrvActionInsertPicture(RVActionContext &context, QObject *parent);

    void execute() override;
    void update() override;
};

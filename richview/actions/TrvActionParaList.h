#pragma once
// Bullets and Numbering: the list dialog for the selected paragraphs, opened on the list of the
// caret's paragraph. What it sets is one undo step.

#include "TrvAction.h"

struct RVParaListSettings;

class TrvActionParaList : public TrvAction
{
    Q_OBJECT
public:
    TrvActionParaList(RVActionContext &context, QObject *parent);

    void execute() override;
    void update() override;

    // The dialog's settings for the caret's paragraph.
    static RVParaListSettings settingsAtCaret(const TRichViewEdit &ed);
    // Makes the selected paragraphs what the settings say.
    static void apply(TRichViewEdit &ed, const RVParaListSettings &settings);
};

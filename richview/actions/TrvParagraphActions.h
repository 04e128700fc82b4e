#pragma once
// The paragraph commands that show a dialog: paragraph formatting, and borders and background. Each
// changes the selected paragraphs (the caret's without a selection) as one undo step.

#include "TrvAction.h"

#include <memory>

class RVParaStyleDialog;

class TrvParaDialogAction : public TrvAction
{
    Q_OBJECT
public:
    TrvParaDialogAction(const char *roleClass, const char *shortcut, const char *icon, RVActionContext &context,
                        QObject *parent);

    void execute() override;
    void update() override;

protected:
    // The dialog, showing what the selected paragraphs share.
    virtual std::unique_ptr<RVParaStyleDialog> makeDialog() const = 0;
};

// Alignment, indents, spacing, pagination and tab stops.
class TrvActionParagraph : public TrvParaDialogAction
{
    Q_OBJECT
public:
    TrvActionParagraph(RVActionContext &context, QObject *parent);

protected:
    std::unique_ptr<RVParaStyleDialog> makeDialog() const override;
};

// Borders and background colour.
class TrvActionParaBorder : public TrvParaDialogAction
{
    Q_OBJECT
public:
    TrvActionParaBorder(RVActionContext &context, QObject *parent);

protected:
    std::unique_ptr<RVParaStyleDialog> makeDialog() const override;
};

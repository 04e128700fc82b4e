#pragma once
// Import (a document file put in at the caret) and Export (the document written in another
// format). Both remember the filter and the file chosen last for the rest of the run; neither
// touches the document's name or its modified flag beyond what the inserted file changes.

#include "TrvAction.h"

class TrvActionInsertFile : public TrvAction
{
    Q_OBJECT
public:
    TrvActionInsertFile(RVActionContext &context, QObject *parent);
    void execute() override;
    void update() override; // disabled in a read-only document

private:
    int filterIndex_ = 1;
    QString lastFile_;
};

class TrvActionExport : public TrvAction
{
    Q_OBJECT
public:
    TrvActionExport(RVActionContext &context, QObject *parent);
    void execute() override;

private:
    int filterIndex_ = 1;
    QString lastFile_;
};

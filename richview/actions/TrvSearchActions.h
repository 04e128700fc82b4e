#pragma once
// Find, Find Next and Replace. Find and Replace remember what they looked for last, and Find Next
// looks for it again without a dialog. Whatever goes wrong (nothing found, a text too long, a
// replacement refused) is said in a message.

#include "TrvAction.h"

class TrvActionFind : public TrvAction
{
    Q_OBJECT
public:
    TrvActionFind(RVActionContext &context, QObject *parent);
    void execute() override;
};

class TrvActionFindNext : public TrvAction
{
    Q_OBJECT
public:
    TrvActionFindNext(RVActionContext &context, QObject *parent);
    void execute() override;
    void update() override; // enabled once something was looked for
};

class TrvActionReplace : public TrvAction
{
    Q_OBJECT
public:
    TrvActionReplace(RVActionContext &context, QObject *parent);
    void execute() override;
    void update() override; // disabled in a read-only document
};

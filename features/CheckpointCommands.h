#pragma once
// "Add Checkpoint" and "Go To Checkpoint": the checkpoint at the caret added, renamed, re-tagged or
// deleted through TfrmCP, and the view scrolled to one chosen from the list of TfrmList.

#include "FeatureCommand.h"

#include <vector>

class CheckpointCommands
{
public:
    explicit CheckpointCommands(FeatureContext context) : context_(context) {}

    void actAddCPExecute();
    void actGoToCPExecute();

    std::vector<FeatureCommand> commands();

private:
    FeatureContext context_;
};

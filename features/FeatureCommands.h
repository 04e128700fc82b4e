#pragma once
// Every command the document features add to the main window, made once for its editor; the window
// takes them into its action list, and the command map places them in the menus and tool bars.

#include "CheckpointCommands.h"
#include "InsertCommands.h"

#include <vector>

class FeatureCommands
{
public:
    // `currentFileName` gives the path of the window's current document.
    FeatureCommands(FeatureContext context, std::function<QString()> currentFileName);

    const std::vector<FeatureCommand> &commands() const { return commands_; }

private:
    CheckpointCommands checkpoints_;
    InsertCommands inserts_;
    std::vector<FeatureCommand> commands_;
};

/*
 * Collects the checkpoint commands, then the insert commands, into one list whose lambdas refer to
 * this object's members.
 */
#include "FeatureCommands.h"

FeatureCommands::FeatureCommands(FeatureContext context, std::function<QString()> currentFileName)
    : checkpoints_(context)
    , inserts_(context, std::move(currentFileName))
{
    for (std::vector<FeatureCommand> part : {checkpoints_.commands(), inserts_.commands()})
        commands_.insert(commands_.end(), part.begin(), part.end());
}

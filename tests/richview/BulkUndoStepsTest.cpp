// The record of bulk undo steps, which Qt knows only by command counts: a step made in one edit
// block spans as many undo positions as it made commands.

#include "BulkUndoSteps.h"

#include <gtest/gtest.h>

TEST(BulkUndoSteps, KnowsABulkStepFromEitherSide)
{
    BulkUndoSteps steps;
    steps.stepAdded(3);      // a small step, 3 commands
    steps.stepAdded(900);    // a bulk step of 897 commands ...
    steps.add(3, 900);       // ... as the editor records it
    steps.stepAdded(2000);   // another bulk step right after it
    steps.add(900, 2000);
    EXPECT_TRUE(steps.undoesBulk(2000));
    EXPECT_TRUE(steps.undoesBulk(900));
    EXPECT_FALSE(steps.undoesBulk(3));
    EXPECT_TRUE(steps.redoesBulk(3));
    EXPECT_TRUE(steps.redoesBulk(900));
    EXPECT_FALSE(steps.redoesBulk(0));
    EXPECT_FALSE(steps.redoesBulk(2000));
}

TEST(BulkUndoSteps, ANewStepDropsTheBulkStepsItCutsOffFromRedo)
{
    BulkUndoSteps steps;
    steps.stepAdded(10);
    steps.add(0, 10);
    steps.stepAdded(30);
    steps.add(10, 30);
    steps.moved(10); // the second bulk step undone
    steps.stepAdded(12); // a small step takes its place
    EXPECT_FALSE(steps.redoesBulk(10));
    EXPECT_FALSE(steps.undoesBulk(30));
    EXPECT_TRUE(steps.undoesBulk(10)); // the first one is still there
    steps.moved(0);
    steps.stepAdded(5);
    EXPECT_FALSE(steps.redoesBulk(0));
    EXPECT_FALSE(steps.undoesBulk(10));
    steps.stepAdded(40);
    steps.add(5, 40);
    steps.clear();
    EXPECT_FALSE(steps.undoesBulk(40));
    EXPECT_FALSE(steps.redoesBulk(5));
}

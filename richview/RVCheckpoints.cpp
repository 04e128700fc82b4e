/*
 * Stores a checkpoint as user properties of a text format, and reads it back from them; the name
 * property alone decides whether a checkpoint is there. The checkpoint after the last item is kept
 * the same way, in the root frame's format.
 */
#include "RVCheckpoints.h"

#include <QTextDocument>
#include <QTextFrame>

std::optional<RVCheckpoint> checkpointOf(const QTextFormat &format)
{
    if (!format.hasProperty(rvprop::CheckpointName))
        return std::nullopt;
    return RVCheckpoint{format.stringProperty(rvprop::CheckpointName), format.stringProperty(rvprop::CheckpointTag),
                        format.boolProperty(rvprop::CheckpointRaiseEvent)};
}

void setCheckpoint(QTextFormat &format, const std::optional<RVCheckpoint> &checkpoint)
{
    if (!checkpoint) {
        // Taking the checkpoint off also clears its id, while putting one on leaves the id as it
        // was.
        for (int p : {rvprop::CheckpointName, rvprop::CheckpointTag, rvprop::CheckpointRaiseEvent, rvprop::CheckpointId})
            format.clearProperty(p);
        return;
    }
    format.setProperty(rvprop::CheckpointName, checkpoint->name);
    format.setProperty(rvprop::CheckpointTag, checkpoint->tag);
    format.setProperty(rvprop::CheckpointRaiseEvent, checkpoint->raiseEvent);
}

std::optional<RVCheckpoint> endCheckpoint(const QTextDocument &doc)
{
    return checkpointOf(doc.rootFrame()->frameFormat());
}

void setEndCheckpoint(QTextDocument &doc, const std::optional<RVCheckpoint> &checkpoint)
{
    // The frame's format is a copy, so it is changed and then set back on the frame.
    QTextFrameFormat f = doc.rootFrame()->frameFormat();
    setCheckpoint(f, checkpoint);
    doc.rootFrame()->setFrameFormat(f);
}

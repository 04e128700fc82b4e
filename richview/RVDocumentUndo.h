#pragma once
// Changes of what a document holds beside its text, made as steps of the document's own undo
// history, so that Undo takes them back in turn with the edits around them.

#include "RVBackground.h"
#include "RVStyle.h"

class RVDocument;

// The background colour (rvNoColor: none), one undo step; the picture stays. Nothing happens when
// the colour is unchanged.
void setDocumentBackground(RVDocument &doc, RVColor color);
// The background colour and picture together, one undo step; nothing happens when neither changes.
void setDocumentBackground(RVDocument &doc, RVColor color, const RVBackgroundPicture &picture);

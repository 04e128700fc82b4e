#pragma once
// Changes of what a document holds beside its text, made as steps of the document's own undo
// history, so that Undo takes them back in turn with the edits around them.

#include "RVStyle.h"

class RVDocument;

// The background colour (rvNoColor: none), one undo step; nothing happens when it is unchanged.
void setDocumentBackground(RVDocument &doc, RVColor color);

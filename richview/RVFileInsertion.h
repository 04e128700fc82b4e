#pragma once
// A document file put in place of the editor's selection: what Import does, and what a document file
// dropped on the editor becomes.

#include "DocumentFormats.h"

class TRichViewEdit;

// Reads the file in the format `requested` names (as rvformats::insertionFormat settles it) and puts
// it in place of the selection as one undo step, text in the caret's text style; the caret ends
// after it. A large file shows the busy cursor while it is read. False, with the reason and the
// document unchanged, when the file cannot be inserted (see rvformats::insertDocumentFile) or the
// document is read-only.
bool insertFileAtCaret(TRichViewEdit &ed, const QString &path, rvformats::DocFormat requested, QString *error);

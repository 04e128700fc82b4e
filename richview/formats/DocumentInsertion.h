#pragma once
// A document file put into a document at a cursor: the Import command, and document files dropped on
// the editor. All or nothing: a file that cannot be read, or turns out damaged, leaves the document
// as it was and says why.

#include "DocumentFormats.h"

class QTextCursor;

namespace rvformats {

// The largest file inserted. More would not fit the positions of a document that already holds
// much, and nobody inserts such a file on purpose.
constexpr qint64 kMaxInsertedFileBytes = qint64(256) << 20;

// The format a file is inserted in when `requested` was asked for: a rich format the file's content
// does not have gives way to the one it shows (as on opening), and text is UTF-16 text when the
// file looks like it.
DocFormat insertionFormat(const QString &path, DocFormat requested);

// Puts the file, read in `format`, in place of the cursor's selection, at the end of the cursor's
// edit block; text goes in in text style `textStyle`. The native format and XML are read as a paste
// is: their styles are added to the document's if needed, and the document keeps its own background
// and settings. The cursor ends after what was inserted. False, with the reason and nothing
// changed, for a file that is missing, is no regular file, is larger than kMaxInsertedFileBytes,
// cannot be read or is damaged, and for the formats that are written only.
bool insertDocumentFile(RVDocument &doc, QTextCursor &cursor, const QString &path, DocFormat format, int textStyle,
                        const TRVFOptions &options, QString *error);

} // namespace rvformats

#pragma once
// RTF files for the format table, and the insertion of an RTF file at the caret.

#include <QString>
#include <string_view>

class QTextCursor;
class RVDocument;
class RVProgress;

namespace rvformats {

// Appends the file to the document, adding the styles it needs; the text and paragraph style
// arguments are those of the table's signature and play no part. Whatever could be read stays in
// the document when the file turns out damaged; the result is then false with the reason. A large
// file is read telling `progress` between slices; when it asks to stop, what was read so far stays
// and the result is false.
bool loadRtf(RVDocument &doc, const QString &path, int textStyle, int paraStyle, QString *error,
             RVProgress *progress = nullptr);
// A large document is written by slices, telling `progress`; when it asks to stop, nothing is
// written and the result is false.
bool saveRtf(const RVDocument &doc, const QString &path, QString *error, RVProgress *progress = nullptr);

// The same on bytes in memory, appended at the end of the document without undo.
bool readRtf(RVDocument &doc, std::string_view bytes, QString *error, RVProgress *progress = nullptr);

// Puts an RTF file in place of the cursor's selection as one undoable step (the Import command); the
// document keeps its own background and page setup. All or nothing: a damaged file inserts nothing
// and leaves the style sheet as it was, and the result is false with the reason.
bool insertRtfFile(RVDocument &doc, QTextCursor &cursor, const QString &path, QString *error);
// The same for RTF in memory (what another program put on the clipboard), except that what could be
// read of damaged RTF goes in.
bool insertRtf(RVDocument &doc, QTextCursor &cursor, std::string_view bytes, QString *error);

} // namespace rvformats

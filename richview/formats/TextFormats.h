#pragma once
// Plain-text files: 8-bit Windows-1251 and UTF-16. A file is read as one paragraph per line; a
// document is written with CR LF between paragraphs and nothing after the last one, so a load and
// a save give back the same bytes. Pictures and lines give no text; a form control gives what the
// document's OnSaveComponentToFile makes of it (nothing without the hook).

#include <QByteArray>
#include <QString>

class RVDocument;
class RVProgress;

namespace rvformats {

// True for a file that looks like UTF-16: an even, non-zero length and either a byte-order mark
// or a zero byte among the (at most 500) bytes after the first two.
bool isUtf16File(const QString &path);

// A text file's bytes as paragraphs (U+2029 between them), read as Windows-1251 or as UTF-16
// (byte-order mark in either order; none means little-endian).
QString textFileParagraphs(const QByteArray &bytes, bool utf16);

// Appends the file's lines to the document in the given text and paragraph style. A large file goes
// in by slices, telling `progress` between them; when it asks to stop, the document keeps what went
// in so far and the load fails.
bool loadText(RVDocument &doc, const QString &path, int textStyle, int paraStyle, QString *error,
              RVProgress *progress = nullptr);
// The same for UTF-16 (byte-order mark in either order; none means little-endian).
bool loadUnicodeText(RVDocument &doc, const QString &path, int textStyle, int paraStyle, QString *error,
                     RVProgress *progress = nullptr);

// A large document is written by slices, telling `progress`; when it asks to stop, nothing is
// written and the result is false.
bool saveText(const RVDocument &doc, const QString &path, QString *error, RVProgress *progress = nullptr);
// Little-endian with a byte-order mark.
bool saveUnicodeText(const RVDocument &doc, const QString &path, QString *error, RVProgress *progress = nullptr);

} // namespace rvformats

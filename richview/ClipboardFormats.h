#pragma once
// What the clipboard (or a drop) may be pasted as. Paste takes the richest form the editor reads
// in full; Paste Special lets the user choose among all of them.

#include <QString>
#include <optional>
#include <vector>

class QMimeData;

enum class RVPasteFormat {
    Native,      // the editor's own format, everything kept
    Rtf,         // RTF through its reader, its formatting as text styles
    Html,        // HTML as formatted text
    Text1251,    // plain text as an 8-bit Windows-1251 text would hold it
    UnicodeText, // plain text
    Picture,
};

// The formats `data` can be pasted as, in the order Paste Special offers them.
std::vector<RVPasteFormat> pasteFormatsOf(const QMimeData &data);

// The format Paste takes: the native format, else RTF, else a picture, else the text, else (from a
// program that offers nothing else) the HTML; none when the editor can paste nothing of `data`.
std::optional<RVPasteFormat> defaultPasteFormat(const QMimeData &data);

// The plain text of `data`: its text (without placeholders of objects), or else its addresses one a
// line.
QString pastedText(const QMimeData &data);

// The text as it comes through Windows-1251: every character the code page lacks becomes one "?".
QString through1251(const QString &text);

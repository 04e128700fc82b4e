#pragma once
// The editor's text as 8-bit Windows-1251 strings: what the text tools and plug-ins take and give
// back. Paragraphs are joined by CR LF; a text put back starts a new paragraph at every CR LF, LF CR,
// lone CR, lone LF and form feed.

#include <QString>
#include <QStringView>
#include <QTextCharFormat>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QTextCursor;
class QTextDocument;
class RVProgress;

namespace rvtext {

// A large change of text is made in pieces of at most this many characters, so long work can pause
// between them.
constexpr qsizetype kPieceLength = qsizetype(1) << 18;

// Decodes Windows-1251 bytes, turning every paragraph break into U+2029 (Qt's paragraph separator).
QString paragraphsFrom1251(std::string_view bytes);
// The same break rules on text that is already Unicode.
QString paragraphsFromUnicode(QStringView text);

// Qt's plain text (U+2029 between paragraphs, U+FFFC for objects) as Windows-1251 with CR LF between
// paragraphs and table cells; objects give no characters.
// With a progress, long text is converted in slices; Cancel gives an empty text.
std::string to1251(QStringView text, RVProgress *progress = nullptr);
// The same as UTF-16 code units with CR LF between paragraphs.
std::u16string toUtf16Lines(QStringView text);

// The document's characters up to `end` as Qt holds them (index = position: U+2029 between
// paragraphs, frame markers, U+FFFC for objects). With a progress, a large text is taken by slices;
// nothing on Cancel.
// Below `oneGoBelow` characters Qt's copy of its whole text takes a few tens of milliseconds and is
// made in one go all the same.
constexpr int kOneGoCopy = 16 << 20;
std::optional<QString> rawText(const QTextDocument &document, int end, RVProgress *progress = nullptr,
                               int oneGoBelow = kOneGoCopy);

std::string selectedText1251(const QTextCursor &cursor, RVProgress *progress = nullptr);
std::string documentText1251(const QTextDocument &document, RVProgress *progress = nullptr);

// True for the characters the 8-bit text leaves out: embedded objects.
bool givesNoText(QChar c);

// Characters to put in place of as many characters at `position`, all in `format`; the text may
// span paragraphs that share one paragraph format.
struct Replacement {
    int position;
    QString text;
    QTextCharFormat format;
};
// The replacements that turn the characters of the ranges from their 8-bit form
// `oldText` into `newText` (same length), leaving characters the code page cannot hold alone. Each
// covers as much as one character and paragraph format allows, up to a quarter of a million
// characters, so a uniformly formatted text is a few replacements however many paragraphs it has.
// Empty when nothing changes or on Cancel; `matches` (optional) tells whether the texts fit the range.
// The ranges (in document order) stand for their 8-bit texts joined by CR LF, as the selected cells
// of a table are read.
struct TextRange {
    int start, end;
};
std::vector<Replacement> inPlaceReplacements(const QTextDocument &document, const std::vector<TextRange> &ranges,
                                             const std::string &oldText, const std::string &newText,
                                             bool *matches = nullptr, RVProgress *progress = nullptr);

// The characters `text` (as rawText gives them, all of them in the ranges of one range) with the
// change from `oldText` to `newText` made as inPlaceReplacements makes it; nothing when the texts do
// not fit, or on Cancel. `changes` tells whether any character changed. For building the changed
// document aside rather than changing it piece by piece.
std::optional<QString> changedCharacters(QString text, const std::string &oldText, const std::string &newText,
                                         bool *changes, RVProgress *progress = nullptr);

// Replaces the cursor's selection (or inserts at it) with `paragraphs` (U+2029 between paragraphs) in
// one undoable step; new paragraphs take the format of the paragraph they split. A long text is put
// in by pieces, reporting progress between them; on Cancel the document is left as it was and the
// result is false.
bool insertParagraphs(QTextCursor &cursor, const QString &paragraphs, const QTextCharFormat &format,
                      RVProgress *progress = nullptr);

// Takes back the edit block just made and forgets it, as if it had never been made.
void undoCancelled(QTextDocument &document);

} // namespace rvtext

#pragma once
// Items that own a small document of their own, each one object in the text: hidden text (shown
// nowhere, printed nowhere, left out of plain text and searches, kept for the files that carry it)
// and footnotes and endnotes (a number in the text; the note's text in a tool tip, at the foot of
// the printed page or after the printed text).
//
// Qt has no hidden characters. Hidden text left in its paragraph would be laid out, drawn, found,
// copied and exported by both layouts (Qt's and RVLazyLayout) and by every writer of plain text,
// each taught to skip it. An object of no size is none of that in either layout, and what it owns
// travels with it through copy and paste, undo and the files. A note is the same object with a
// number drawn in place of nothing.

#include <QString>
#include <QTextCharFormat>
#include <memory>
#include <optional>

class QTextDocument;
struct RvfContent;

namespace rvobject {
constexpr int HiddenText = QTextFormat::UserObject + 3;
constexpr int Note = QTextFormat::UserObject + 4;
} // namespace rvobject

namespace rvprop {
constexpr int EmbeddedContent = QTextFormat::UserProperty + 50; // RVEmbeddedContent
constexpr int NoteKind = QTextFormat::UserProperty + 51;        // int(RVNoteKind)
} // namespace rvprop

enum class RVNoteKind { Footnote, Endnote };

// What an item owns; never changed once made (a changed note is a new object), so copies share it.
// Style numbers in it are those of the document's style sheet. A note holds paragraphs only (no
// tables, notes or page fields); hidden text one paragraph of text and pictures.
using RVEmbeddedContent = std::shared_ptr<const RvfContent>;

QTextCharFormat hiddenTextFormat(RVEmbeddedContent content);
QTextCharFormat noteFormat(RVNoteKind kind, RVEmbeddedContent content);

// The content of a hidden-text or note object; none for anything else.
RVEmbeddedContent embeddedContentOf(const QTextFormat &format);
std::optional<RVNoteKind> noteKindOf(const QTextFormat &format);
bool isHiddenText(const QTextFormat &format);

// The text of a content, paragraphs joined by line feeds, objects left out: a note's tool tip.
QString plainTextOf(const RvfContent &content);

namespace rvnotes {
// The number a note shows: its place among the notes of its kind in document order, from 1; 0 when
// there is no note at the position. Kept until the document changes, so drawing every note of a
// page costs one walk over the document.
int numberAt(const QTextDocument &doc, int position);
} // namespace rvnotes

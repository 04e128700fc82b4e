#pragma once
// Hyperlinks in the document: a run of text in a hyperlink style (RVTextStyle::jump) whose tag is the
// target. The rules every way a link comes in follows: the Insert Hyperlink command, links read from
// files and URLs dropped or pasted on the editor.

#include "RVDocument.h"

#include <optional>

class QTextCharFormat;
class QTextCursor;
class QTextDocument;

namespace rvlinks {

// The text style of a hyperlink made over text of style `textStyleNo`: that style as a hyperlink,
// blue and underlined, red under the mouse. An equal style of the sheet is reused, else one is
// added. A hyperlink style is kept as it is.
int hyperlinkStyleFor(TRVStyle &sheet, int textStyleNo);

// A target as the document keeps it: one line, so CR and LF are removed; blanks stay.
QString cleanTarget(const QString &target);

// What the program's OnReadHyperlink does with a link being read: a URL dropped or pasted on the
// editor (RVLinkFormat::URL) becomes a hyperlink in hyperlinkStyleFor the style it comes in with;
// every link keeps its cleaned target as its tag.
void readHyperlink(TRVStyle &sheet, const QString &target, RVLinkFormat format, int &styleNo, QString &tag);

// Makes a text format carry `target` as its link: the tag, and Qt's anchor for the writers that know
// links only by it.
void setLinkTarget(QTextCharFormat &format, const QString &target);

// Puts `text` at the cursor as a hyperlink to `target` in text style `styleNo` (a hyperlink style).
void insertLink(QTextCursor &cursor, const TRVStyle &sheet, int styleNo, const QString &text, const QString &target);

// Makes the text between `start` and `end` a hyperlink to `target` as it stands: each text item gets
// hyperlinkStyleFor its style and the target; pictures, controls and text whose style protects it from
// restyling stay as they are. The edits go through `edit`, which the caller holds in an edit block.
void linkText(QTextCursor &edit, TRVStyle &sheet, int start, int end, const QString &target);

// A hyperlink of the document: where its text lies and where it leads.
struct RVLink {
    int start = 0, end = 0;
    QString target;
    bool operator==(const RVLink &) const = default;
};

// The hyperlink the caret at `position` stands in: the one its character before belongs to (at the
// start of a paragraph, the one its first character belongs to). The link's text is every
// neighbouring character of the paragraph in a hyperlink style with the same target.
std::optional<RVLink> linkAt(const QTextDocument &doc, const TRVStyle &sheet, int position);

} // namespace rvlinks

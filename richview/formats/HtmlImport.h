#pragma once
// HTML from another program, pasted as formatted text. Qt reads the HTML into a document of its own;
// there every character format becomes the text style that shows text the same way and every
// paragraph format the paragraph style that lays it out the same way, each reused from the
// document's style sheet or added to it, and Qt's lists become lists of the sheet. Formatting no
// style holds (pictures, line heights, borders of HTML's own) is left out: the document's files
// could not store it.

#include <QString>
#include <QStringView>
#include <cstddef>

class RVDocument;
struct RvfContent;

namespace rvformats {

// The most styles one paste of HTML adds to the sheet; text asking for more takes the first style.
constexpr std::size_t kMaxHtmlAddedStyles = 4096;

// Reads `html` into content of `doc`'s style sheet, ready for insertContent: styles are added to the
// sheet as needed, hyperlinks go through doc.OnReadHyperlink. False with the reason, and nothing
// added, for HTML beyond what the import takes on (see HtmlScreening.h).
bool readHtml(RVDocument &doc, QStringView html, RvfContent &content, QString *error);

} // namespace rvformats

#pragma once
// HTML from another program, looked over before Qt's HTML reader sees it. That reader takes time
// that grows with the square of some things a page may hold — elements nested in one another, list
// items, pictures — and builds every cell of a table whose cells span thousands of columns, so a
// few kilobytes of hostile HTML could hold the editor for hours. The screening is one linear pass
// over the tags, a little stricter than the reader.

#include <QString>
#include <QStringView>
#include <optional>

namespace rvformats {

// What the HTML import takes on.
constexpr qsizetype kMaxHtmlChars = 16 * 1024 * 1024;
constexpr int kMaxHtmlNesting = 256;      // elements inside one another
constexpr int kMaxHtmlTableNesting = 16;  // tables inside tables
constexpr int kMaxHtmlListItems = 5000;
// Table cells are bounded as the native format bounds them (kRvfMaxTableCells).

// The HTML to hand to Qt's reader: `html` without its pictures (formatted text leaves them out,
// and the reader would both fetch their files and slow down with every one). None, with the reason
// in `refusal`, when the HTML goes beyond the bounds above.
std::optional<QString> screenHtml(QStringView html, QString *refusal);

} // namespace rvformats

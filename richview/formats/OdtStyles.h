#pragma once
// The style sheet's styles as ODF formatting properties, and the package's styles.xml (the page).
// Lengths go from the editor's pixels (96 to the inch) to points.

#include "RVHorizontalLine.h"
#include "XmlBytes.h"

#include <optional>

class RVDocument;

namespace rvformats::odt {

// The namespaces content.xml and styles.xml declare on their root.
extern const char kNamespaces[];

// <style:text-properties …/> of a text style.
void textProperties(XmlBytes &out, const RVTextStyle &style);

// What makes one paragraph look as it does: its paragraph style, a page break of its own, and the
// horizontal line it stands for (a paragraph drawn as a bottom border and nothing else).
struct ParagraphLook {
    int paraNo = 0;
    bool pageBreakBefore = false;
    bool inList = false; // the list's own indents stand in place of the paragraph's
    std::optional<RVHorizontalLine> line;
    bool operator<(const ParagraphLook &other) const;
};
// <style:paragraph-properties …/> of a paragraph.
void paragraphProperties(XmlBytes &out, const RVParaStyle &style, const ParagraphLook &look);

// <text:list-style style:name="name"> with the list style's levels (ODF has ten at most).
void listStyle(XmlBytes &out, std::string_view name, const RVListStyle &list);

// fo:border's value for a line of `px` pixels.
void appendBorder(XmlBytes &out, int px, RVColor color);
// "12.75pt" for 17 pixels.
void appendLength(XmlBytes &out, int px);
// "#rrggbb"; "transparent" for no colour.
void appendColor(XmlBytes &out, RVColor color);

// styles.xml: the page's size, margins and background.
QByteArray stylesXml(const RVDocument &doc);

} // namespace rvformats::odt

#pragma once
// The style sheet of an exported page: the text styles, paragraph styles and list levels a page
// uses as CSS classes, and the page's own look (margins, background). Everything taken from the
// document is escaped for the place it goes, so a font name cannot end the style sheet.

#include "RVBackground.h"
#include "RVStyle.h"
#include "XmlBytes.h"

class RVDocument;

namespace rvformats::html {

// Class names: text style n is "rvtsn", paragraph style n "rvpsn", level l of list style n "rvln-l".
QByteArray textClass(int no);
QByteArray paraClass(int no);
QByteArray listClass(int listNo, int level);
// A paragraph that starts a page of its own (not by its style).
extern const char kPageBreakClass[];
// The attribute of a list item that carries its marker, for levels whose markers CSS cannot number.
extern const char kMarkerAttribute[];

// "#rrggbb"; "transparent" for no colour.
void appendColor(XmlBytes &out, RVColor color);
// A CSS string in double quotes; whatever could end it, or the style sheet around it, escaped.
void appendCssString(XmlBytes &out, QStringView text);

// The rules every page starts with: paragraphs keep their blanks and tabs, controls stand in the
// line, lists indent as the editor does.
void baseRules(XmlBytes &out);
void textStyleRule(XmlBytes &out, int no, const RVTextStyle &style);
void paraStyleRule(XmlBytes &out, int no, const RVParaStyle &style);
void listLevelRule(XmlBytes &out, int listNo, int levelNo, const RVListLevel &level);
// The page's margins and background colour; `pictureUrl` (already safe in a CSS string) for the
// background picture, empty for none.
void bodyRule(XmlBytes &out, const RVDocument &doc, const QByteArray &pictureUrl);

} // namespace rvformats::html

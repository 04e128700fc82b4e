/*
 * Turns the style sheet's text, paragraph and list styles into ODF formatting properties, and
 * builds styles.xml. Every length goes through appendLength, which converts pixels to points, and
 * every colour goes through appendColor. textProperties and paragraphProperties each write one
 * complete element, and listStyle writes a whole text:list-style. stylesXml stands alone: it
 * writes the default paragraph style from text style 0 and one page layout, pm1, which the
 * Standard master page names.
 */
#include "OdtStyles.h"

#include "RVDocument.h"

#include <QColor>
#include <algorithm>
#include <tuple>

namespace rvformats::odt {

// Also carries office:version, so a root that splices this in gets the version attribute with it.
const char kNamespaces[] =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
    " xmlns:xlink=\"http://www.w3.org/1999/xlink\""
    " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
    " office:version=\"1.2\"";

namespace {

// Room a list label takes before the text of its item.
constexpr int kListLabelWidth = 18;

// Writes ` name="<length>"` with a leading space, so it can follow another attribute inside an
// open tag.
void lengthAttribute(XmlBytes &out, std::string_view name, int px)
{
    out.raw(" ").raw(name).raw("=\"");
    appendLength(out, px);
    out.raw("\"");
}

void colorAttribute(XmlBytes &out, std::string_view name, RVColor color)
{
    out.raw(" ").raw(name).raw("=\"");
    appendColor(out, color);
    out.raw("\"");
}

// Single, Double, Thick and Words all map to a solid line; textProperties tells them apart through
// the width, type and mode attributes it adds.
const char *underlineStyle(RVUnderline type)
{
    switch (type) {
    case RVUnderline::Dotted: return "dotted";
    case RVUnderline::Dashed: return "dash";
    case RVUnderline::DashDotted: return "dot-dash";
    case RVUnderline::Wavy: return "wave";
    case RVUnderline::Single:
    case RVUnderline::Double:
    case RVUnderline::Thick:
    case RVUnderline::Words: break;
    }
    return "solid";
}

// A font name as a CSS font family: quoted, so that names with blanks or digits read as one.
QString fontFamily(const QString &name)
{
    // A name that holds a single quote is wrapped in double quotes instead, so the quote does not
    // end the value early; Arial becomes 'Arial'.
    return name.contains(u'\'') ? u'"' + name + u'"' : u'\'' + name + u'\'';
}

const char *alignment(RVAlignment a)
{
    switch (a) {
    case RVAlignment::Right: return "end";
    case RVAlignment::Center: return "center";
    case RVAlignment::Justify: return "justify";
    case RVAlignment::Left: break;
    }
    return "start";
}

void tabStops(XmlBytes &out, const std::vector<RVTab> &tabs)
{
    out.raw("<style:tab-stops>");
    for (const RVTab &t : tabs) {
        out.raw("<style:tab-stop");
        lengthAttribute(out, "style:position", t.position);
        switch (t.align) {
        case RVTabAlign::Center: out.raw(" style:type=\"center\""); break;
        case RVTabAlign::Right: out.raw(" style:type=\"right\""); break;
        // A decimal tab is written as a character tab aligned on the full stop.
        case RVTabAlign::Decimal: out.raw(" style:type=\"char\" style:char=\".\""); break;
        case RVTabAlign::Left:
        case RVTabAlign::Bar: break; // ODF has no bar tab: a plain one keeps the text where it was
        }
        const char *leader = nullptr;
        switch (t.leader) {
        case RVTabLeader::Dots: leader = "."; break;
        case RVTabLeader::Hyphens: leader = "-"; break;
        case RVTabLeader::Underline:
        // Both underline leaders are drawn with an underscore, thick or not.
        case RVTabLeader::Thick: leader = "_"; break;
        case RVTabLeader::Equals: leader = "="; break;
        case RVTabLeader::None: break;
        }
        if (leader)
            out.raw(" style:leader-text=\"").raw(leader).raw("\"");
        out.raw("/>");
    }
    out.raw("</style:tab-stops>");
}

const char *numberFormat(RVListKind kind)
{
    switch (kind) {
    case RVListKind::LowerAlpha: return "a";
    case RVListKind::UpperAlpha: return "A";
    case RVListKind::LowerRoman: return "i";
    case RVListKind::UpperRoman: return "I";
    case RVListKind::Decimal:
    case RVListKind::Bullet: break;
    }
    return "1";
}

// How many levels' numbers a level shows as ODF says it (text:display-levels): ODF joins them with
// full stops between its prefix and suffix, so a number text of the levels down to this one joined
// so shows whole; any other shows the level's own number only.
int displayLevels(const RVListLevel &l, int levelNo)
{
    // With no number text, the level shows only its own number.
    if (l.numberText.isEmpty())
        return 1;
    // Literal percent signs in the prefix and suffix are doubled, so they compare equal to the
    // number text, where a level's placeholder is % followed by the level number.
    QString prefix = l.prefix, suffix = l.suffix;
    prefix.replace(QLatin1Char('%'), QLatin1String("%%"));
    suffix.replace(QLatin1Char('%'), QLatin1String("%%"));
    QString joined = QLatin1Char('%') + QString::number(levelNo + 1);
    // Each pass tries placeholders from level first+1 down to this one, widening to the left.
    // Example: levelNo 1, empty prefix, suffix ".", number text "%1.%2.". With first 1 the test is
    // "%2." and fails, so "%1." is prepended. With first 0 the test is "%1.%2.", which matches and
    // gives 2.
    for (int first = levelNo; first >= 0; --first) {
        if (prefix + joined + suffix == l.numberText)
            return levelNo - first + 1;
        joined.prepend(QLatin1Char('%') + QString::number(first) + QLatin1Char('.'));
    }
    return 1;
}

} // namespace

// 16 px gives "12pt": the 'g' format drops the trailing zeros that a fixed format would keep.
void appendLength(XmlBytes &out, int px)
{
    // Three quarters of a point to the pixel: exact in two decimals.
    out.raw(QByteArray::number(px * 0.75, 'g', 12)).raw("pt");
}

void appendColor(XmlBytes &out, RVColor color)
{
    const QColor c = toQColor(color);
    // A colour that toQColor cannot make valid is written as transparent instead of a hex value.
    if (!c.isValid()) {
        out.raw("transparent");
        return;
    }
    out.raw(c.name(QColor::HexRgb).toLatin1());
}

void appendBorder(XmlBytes &out, int px, RVColor color)
{
    // A zero or negative width means no border at all, not a zero-width line.
    if (px <= 0) {
        out.raw("none");
        return;
    }
    appendLength(out, px);
    out.raw(" solid ");
    appendColor(out, color);
}

void textProperties(XmlBytes &out, const RVTextStyle &s)
{
    // The size is written as points just as the style holds it; it does not go through
    // appendLength.
    out.raw("<style:text-properties").attribute("fo:font-family", fontFamily(s.fontName));
    out.raw(" fo:font-size=\"").number(s.size).raw("pt\"");
    if (s.bold)
        out.raw(" fo:font-weight=\"bold\"");
    if (s.italic)
        out.raw(" fo:font-style=\"italic\"");
    if (s.underline) {
        out.raw(" style:text-underline-style=\"").raw(underlineStyle(s.underlineType)).raw("\"");
        // Thick is the only underline drawn bold; every other type uses the font's own width.
        out.raw(s.underlineType == RVUnderline::Thick ? " style:text-underline-width=\"bold\""
                                                       : " style:text-underline-width=\"auto\"");
        out.raw(" style:text-underline-color=\"font-color\"");
        if (s.underlineType == RVUnderline::Double)
            out.raw(" style:text-underline-type=\"double\"");
        if (s.underlineType == RVUnderline::Words)
            out.raw(" style:text-underline-mode=\"skip-white-space\"");
    }
    if (s.strikeOut)
        out.raw(" style:text-line-through-style=\"solid\"");
    if (s.overline)
        out.raw(" style:text-overline-style=\"solid\" style:text-overline-color=\"font-color\"");
    if (s.caps == RVCaps::AllCaps)
        out.raw(" fo:text-transform=\"uppercase\"");
    else if (s.caps == RVCaps::SmallCaps)
        out.raw(" fo:font-variant=\"small-caps\"");
    // The text colour is always written; a colour with no valid value reads transparent here.
    colorAttribute(out, "fo:color", s.color);
    if (s.backColor != rvNoColor)
        colorAttribute(out, "fo:background-color", s.backColor);
    // ±50 is treated as plain superscript or subscript at 58% size. Any other shift is a raw
    // percentage clamped to ±100 at full size, so 30 gives "30% 100%".
    if (s.vShift == 50)
        out.raw(" style:text-position=\"super 58%\"");
    else if (s.vShift == -50)
        out.raw(" style:text-position=\"sub 58%\"");
    else if (s.vShift != 0)
        out.raw(" style:text-position=\"").number(std::clamp(s.vShift, -100, 100)).raw("% 100%\"");
    if (s.charSpacing != 0)
        lengthAttribute(out, "fo:letter-spacing", s.charSpacing);
    // The scale is clamped to 1–1000 percent.
    if (s.charScale != 100)
        out.raw(" style:text-scale=\"").number(std::clamp(s.charScale, 1, 1000)).raw("%\"");
    out.raw("/>");
}

bool ParagraphLook::operator<(const ParagraphLook &o) const
{
    // An absent line gets one fixed key, so paragraphs without a line compare equal on this field
    // and sort before any that have one (false < true).
    const auto lineKey = [](const std::optional<RVHorizontalLine> &l) {
        return l ? std::tuple(true, l->color, l->width) : std::tuple(false, RVColor(0), 0);
    };
    // Compares field by field in order, so two looks equal in all four fields are equivalent under
    // this ordering.
    return std::tuple(paraNo, pageBreakBefore, inList, lineKey(line))
           < std::tuple(o.paraNo, o.pageBreakBefore, o.inList, lineKey(o.line));
}

void paragraphProperties(XmlBytes &out, const RVParaStyle &p, const ParagraphLook &look)
{
    out.raw("<style:paragraph-properties fo:text-align=\"").raw(alignment(p.alignment)).raw("\"");
    // Inside a list the list style's margin and text indent apply, so the paragraph's own left and
    // first-line indents are left out.
    if (!look.inList) {
        lengthAttribute(out, "fo:margin-left", p.leftIndent);
        lengthAttribute(out, "fo:text-indent", p.firstIndent);
    }
    lengthAttribute(out, "fo:margin-right", p.rightIndent);
    lengthAttribute(out, "fo:margin-top", p.spaceBefore);
    lengthAttribute(out, "fo:margin-bottom", p.spaceAfter);
    if (p.lineSpacing != 100)
        out.raw(" fo:line-height=\"").number(std::clamp(p.lineSpacing, 1, 1000)).raw("%\"");
    // A page is broken before the paragraph when either the paragraph style or this paragraph's
    // own break asks for one.
    if (p.pageBreakBefore || look.pageBreakBefore)
        out.raw(" fo:break-before=\"page\"");
    if (p.keepWithNext)
        out.raw(" fo:keep-with-next=\"always\"");
    if (p.keepLinesTogether)
        out.raw(" fo:keep-together=\"always\"");
    if (p.backColor != rvNoColor)
        colorAttribute(out, "fo:background-color", p.backColor);
    // A horizontal line takes precedence over the paragraph border. Only its bottom edge is drawn,
    // with the width clamped to the line's allowed range, and the other three sides are cleared.
    if (look.line) {
        out.raw(" fo:border-bottom=\"");
        appendBorder(out, std::clamp(look.line->width, RVHorizontalLine::kMinWidth, RVHorizontalLine::kMaxWidth),
                     look.line->color);
        out.raw("\" fo:border-top=\"none\" fo:border-left=\"none\" fo:border-right=\"none\"");
    } else if (p.border.style != RVBorderStyle::None && p.border.width > 0) {
        const RVBorder &b = p.border;
        // Thick doubles the width, so a thick border of 2 px is written as 4 px, which is 3pt.
        const int width = b.style == RVBorderStyle::Thick ? 2 * b.width : b.width;
        const struct {
            const char *border, *padding;
            bool drawn;
            int offset;
        } sides[] = {{"fo:border-left", "fo:padding-left", b.left, b.offsetLeft},
                     {"fo:border-top", "fo:padding-top", b.top, b.offsetTop},
                     {"fo:border-right", "fo:padding-right", b.right, b.offsetRight},
                     {"fo:border-bottom", "fo:padding-bottom", b.bottom, b.offsetBottom}};
        // Every side is written even when it is not drawn, as none. Each side also gets padding
        // from its offset, with negative offsets made zero.
        for (const auto &side : sides) {
            out.raw(" ").raw(side.border).raw("=\"");
            if (side.drawn) {
                appendLength(out, width);
                out.raw(b.style == RVBorderStyle::Double ? " double " : " solid ");
                appendColor(out, b.color);
            } else {
                out.raw("none");
            }
            out.raw("\"");
            lengthAttribute(out, side.padding, std::max(side.offset, 0));
        }
    }
    // With no tab stops the element closes itself; otherwise it holds a style:tab-stops child.
    if (p.tabs.empty()) {
        out.raw("/>");
        return;
    }
    out.raw(">");
    tabStops(out, p.tabs);
    out.raw("</style:paragraph-properties>");
}

void listStyle(XmlBytes &out, std::string_view name, const RVListStyle &list)
{
    out.raw("<text:list-style style:name=\"").raw(name).raw("\">");
    const std::size_t levels = std::min<std::size_t>(list.levels.size(), 10);
    for (std::size_t i = 0; i < levels; ++i) {
        const RVListLevel &l = list.levels[i];
        // A bullet level with empty bullet text is written as a number level with an empty format,
        // so it shows no marker at all.
        const bool bullet = l.kind == RVListKind::Bullet && !l.bulletText.isEmpty();
        out.raw(bullet ? "<text:list-level-style-bullet" : "<text:list-level-style-number");
        out.raw(" text:level=\"").number(qint64(i) + 1).raw("\"");
        if (bullet) {
            // Only the first UTF-16 unit of the bullet text is used, because bullet-char takes one
            // character.
            out.attribute("text:bullet-char", QStringView(unicodeBullet(l)).first(1));
        } else if (l.kind == RVListKind::Bullet) {
            out.raw(" style:num-format=\"\""); // a level without a marker
        } else {
            out.raw(" style:num-format=\"").raw(numberFormat(l.kind)).raw("\"");
            out.attribute("style:num-prefix", l.prefix).attribute("style:num-suffix", l.suffix);
            // display-levels is written only when the number text shows more than this level's own
            // number.
            if (const int shown = displayLevels(l, int(i)); shown > 1)
                out.raw(" text:display-levels=\"").number(shown).raw("\"");
            // Start values below zero are written as zero.
            out.raw(" text:start-value=\"").number(std::max(l.startFrom, 0)).raw("\"");
        }
        out.raw("><style:list-level-properties text:list-level-position-and-space-mode=\"label-alignment\">"
                "<style:list-level-label-alignment text:label-followed-by=\"listtab\"");
        // The text starts at the level's left indent, clamped to zero, and the tab after the label
        // stops at the same place.
        const int margin = std::max(l.leftIndent, 0);
        lengthAttribute(out, "text:list-tab-stop-position", margin);
        lengthAttribute(out, "fo:margin-left", margin);
        // The label starts kListLabelWidth before the first-line indent, but never left of zero.
        // leftIndent 24 with firstIndent 0 gives −18 px. leftIndent 10 with firstIndent 0 gives
        // −10 px, so the label sits at 0.
        lengthAttribute(out, "fo:text-indent", std::max(l.firstIndent - kListLabelWidth, -margin));
        out.raw("/></style:list-level-properties>");
        out.raw(bullet ? "</text:list-level-style-bullet>" : "</text:list-level-style-number>");
    }
    out.raw("</text:list-style>");
}

QByteArray stylesXml(const RVDocument &doc)
{
    const RVPageSetup &page = doc.pageSetup();
    // Page sizes and margins are in twips, 20 to the point, so 12240 becomes 612pt; negative
    // values are written as 0.
    const auto twips = [](XmlBytes &out, std::string_view name, int value) {
        out.raw(" ").raw(name).raw("=\"").raw(QByteArray::number(std::max(value, 0) / 20.0, 'g', 12)).raw("pt\"");
    };
    XmlBytes out(2048);
    out.raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-styles").raw(kNamespaces).raw(">");
    out.raw("<office:styles><style:default-style style:family=\"paragraph\">");
    // The default paragraph style takes text style 0's character properties, when the sheet has
    // any text styles.
    if (!doc.style().TextStyles.empty())
        textProperties(out, doc.style().TextStyles[0]);
    out.raw("</style:default-style>"
            "<style:style style:name=\"Standard\" style:family=\"paragraph\" style:class=\"text\"/>"
            "</office:styles>");
    out.raw("<office:automatic-styles><style:page-layout style:name=\"pm1\"><style:page-layout-properties");
    twips(out, "fo:page-width", page.paperWidth);
    twips(out, "fo:page-height", page.paperHeight);
    // Only a page wider than it is tall is landscape; a square page is portrait.
    out.raw(page.paperWidth > page.paperHeight ? " style:print-orientation=\"landscape\""
                                               : " style:print-orientation=\"portrait\"");
    twips(out, "fo:margin-left", page.leftMargin);
    twips(out, "fo:margin-top", page.topMargin);
    twips(out, "fo:margin-right", page.rightMargin);
    twips(out, "fo:margin-bottom", page.bottomMargin);
    // A page background is written only when the document has a colour.
    if (doc.background() != rvNoColor)
        colorAttribute(out, "fo:background-color", doc.background());
    out.raw("/></style:page-layout></office:automatic-styles>"
            "<office:master-styles><style:master-page style:name=\"Standard\" style:page-layout-name=\"pm1\"/>"
            "</office:master-styles></office:document-styles>");
    return out.take();
}

} // namespace rvformats::odt
